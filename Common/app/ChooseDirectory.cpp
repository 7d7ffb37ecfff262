#include "Common/app/ChooseDirectory.h"

#include <wx/dirdlg.h>

namespace
{
DirDialogHandler s_handler;
}

void SetDirDialogHandler(DirDialogHandler handler)
{
    s_handler = std::move(handler);
}

std::optional<wxString> ChooseDirectory(wxWindow* parent, const wxString& message, const wxString& start)
{
    if (s_handler)
        return s_handler(message, start);
    wxDirDialog dialog(parent, message, start);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return dialog.GetPath();
}
