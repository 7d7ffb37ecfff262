#include "Common/transfer/EntryFileDropTarget.h"

#include "Common/app/SyxFileDropTarget.h"
#include "Common/transfer/BulkDumpDialog.h"

bool CEntryFileDropTarget::AcceptsFiles(const wxArrayString& paths)
{
    // The same files as the main window takes.
    return CSyxFileDropTarget::AcceptsFiles(paths);
}

bool CEntryFileDropTarget::OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& paths)
{
    return m_dialog->DropFiles(wxPoint(x, y), paths);
}
