#pragma once

#include <wx/dnd.h>

class CBulkDumpDialog;

// Template files dropped on the bulk dump dialog replace its entries from
// the row under the drop point on. Only files whose extension is "syx" in
// any case are taken, and only all of them; the drag shows that nothing
// drops beside the rows.
class CEntryFileDropTarget : public wxFileDropTarget
{
public:
    explicit CEntryFileDropTarget(CBulkDumpDialog* dialog) : m_dialog(dialog) {}

    static bool AcceptsFiles(const wxArrayString& paths);
    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult def) override;
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& paths) override;

private:
    CBulkDumpDialog* m_dialog;
};
