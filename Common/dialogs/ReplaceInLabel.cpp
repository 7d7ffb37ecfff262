#include "Common/dialogs/ReplaceInLabel.h"

#include <wx/window.h>

void ReplaceInLabel(wxWindow* window, const wxString& from, const wxString& to)
{
    wxString label = window->GetLabel();
    label.Replace(from, to);
    window->SetLabel(label);
}
