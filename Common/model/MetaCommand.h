#pragma once

#include "Common/model/Command.h"

#include <memory>
#include <vector>

// Several commands as one undo step: executed in the order they were added,
// undone in reverse.
class CMetaCommand : public ICommand
{
public:
    explicit CMetaCommand(const wxString& description);

    void Add(std::unique_ptr<ICommand> child);
    bool IsEmpty() const { return m_children.empty(); }
    std::size_t GetCount() const { return m_children.size(); }

    void Execute() override;
    void UnExecute() override;
    // Every child is refreshed, in order after an undo and in reverse after
    // an execute; true only when every child returned true.
    bool RefreshDialog(bool afterUndo) override;
    wxString GetDescription() const override;

private:
    std::vector<std::unique_ptr<ICommand>> m_children;
    wxString m_description;
};
