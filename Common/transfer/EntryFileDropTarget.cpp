#include "Common/transfer/EntryFileDropTarget.h"

#include "Common/transfer/BulkDumpDialog.h"

wxDragResult CEntryFileDropTarget::OnDragOver(wxCoord x, wxCoord y, wxDragResult def)
{
    return m_dialog->TakesDropsAt(wxPoint(x, y)) ? def : wxDragNone;
}

bool CEntryFileDropTarget::OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& paths)
{
    return m_dialog->DropFiles(wxPoint(x, y), paths);
}
