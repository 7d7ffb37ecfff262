#pragma once

#include "Common/model/Command.h"

#include <string>
#include <vector>

// A command for tests: records every call in a shared log ("do a",
// "undo a", "refresh-do a", "refresh-undo a"), answers RefreshDialog as told
// and counts its destruction.
class CLoggingCommand : public ICommand
{
public:
    CLoggingCommand(std::string name, std::vector<std::string>& log, bool refreshResult = true,
                    int* destroyed = nullptr)
        : m_name(std::move(name)), m_log(log), m_refreshResult(refreshResult), m_destroyed(destroyed)
    {
    }
    ~CLoggingCommand() override
    {
        if (m_destroyed)
            ++*m_destroyed;
    }

    void Execute() override { m_log.push_back("do " + m_name); }
    void UnExecute() override { m_log.push_back("undo " + m_name); }
    bool RefreshDialog(bool afterUndo) override
    {
        m_log.push_back((afterUndo ? "refresh-undo " : "refresh-do ") + m_name);
        return m_refreshResult;
    }
    wxString GetDescription() const override { return m_name; }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
    bool m_refreshResult;
    int* m_destroyed;
};
