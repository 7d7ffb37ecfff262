#include "Common/transfer/ShowInSizers.h"

#include <wx/dialog.h>
#include <wx/sizer.h>

void ShowInSizers(wxDialog& dialog, std::initializer_list<wxWindow*> controls, bool show)
{
    for (wxWindow* control : controls)
    {
        if (wxSizer* sizer = control->GetContainingSizer())
            sizer->Show(control, show);
        else
            control->Show(show);
    }
    dialog.Layout();
    if (wxSizer* sizer = dialog.GetSizer())
    {
        // The layout's size hints counted the hidden controls too.
        dialog.SetMinSize(wxDefaultSize);
        sizer->SetSizeHints(&dialog);
    }
    dialog.Refresh();
}
