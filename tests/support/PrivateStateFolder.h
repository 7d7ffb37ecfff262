#pragma once

#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <optional>
#include <string>

// Points the user's state folder ($XDG_STATE_HOME), where the data-error
// file goes, at "state" in a private folder while it lives; the variable is
// restored after.
class CPrivateStateFolder
{
public:
    CPrivateStateFolder()
    {
        if (const char* previous = std::getenv("XDG_STATE_HOME"))
            m_previous = previous;
        ::setenv("XDG_STATE_HOME", m_folder.Path("state").string().c_str(), 1);
    }
    ~CPrivateStateFolder()
    {
        if (m_previous)
            ::setenv("XDG_STATE_HOME", m_previous->c_str(), 1);
        else
            ::unsetenv("XDG_STATE_HOME");
    }
    CPrivateStateFolder(const CPrivateStateFolder&) = delete;
    CPrivateStateFolder& operator=(const CPrivateStateFolder&) = delete;

    const CTempFolder& Folder() const { return m_folder; }

private:
    CTempFolder m_folder;
    std::optional<std::string> m_previous;
};
