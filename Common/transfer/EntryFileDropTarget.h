#pragma once

#include <wx/dnd.h>

class CBulkDumpDialog;

// Files dropped on the bulk dump dialog replace its entries from the row
// under the drop point on. Any drop on a row is taken: the dialog puts the
// template files in and says why the others are not; the drag shows that
// nothing drops beside the rows.
class CEntryFileDropTarget : public wxFileDropTarget
{
public:
    explicit CEntryFileDropTarget(CBulkDumpDialog* dialog) : m_dialog(dialog) {}

    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult def) override;
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& paths) override;

private:
    CBulkDumpDialog* m_dialog;
};
