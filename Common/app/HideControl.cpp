#include "Common/app/HideControl.h"

#include <wx/sizer.h>
#include <wx/window.h>

void HideControl(wxWindow* window, bool hide)
{
    if (!hide || !window)
        return;
    wxSizer* sizer = window->GetContainingSizer();
    if (!sizer)
    {
        window->Hide();
        return;
    }
    sizer->Hide(window);
    sizer->Detach(window);
    sizer->Layout();
}
