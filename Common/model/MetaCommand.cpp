#include "Common/model/MetaCommand.h"

CMetaCommand::CMetaCommand(const wxString& description) : m_description(description)
{
}

void CMetaCommand::Add(std::unique_ptr<ICommand> child)
{
    m_children.push_back(std::move(child));
}

void CMetaCommand::Execute()
{
    for (auto& child : m_children)
        child->Execute();
}

void CMetaCommand::UnExecute()
{
    for (auto child = m_children.rbegin(); child != m_children.rend(); ++child)
        (*child)->UnExecute();
}

bool CMetaCommand::RefreshDialog(bool afterUndo)
{
    bool all = true;
    if (afterUndo)
    {
        for (auto& child : m_children)
            all = child->RefreshDialog(true) && all;
    }
    else
    {
        for (auto child = m_children.rbegin(); child != m_children.rend(); ++child)
            all = (*child)->RefreshDialog(false) && all;
    }
    return all;
}

wxString CMetaCommand::GetDescription() const
{
    return m_description;
}
