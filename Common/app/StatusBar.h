#pragma once

#include <wx/statusbr.h>

// The main window's status bar. The toolkit draws it itself, so a screen
// reader would not see its text: field 0, the outcomes and the hovered
// control's name, is also its name on the accessibility bus.
class CStatusBar : public wxStatusBar
{
public:
    CStatusBar(wxWindow* parent, wxWindowID id, long style, const wxString& name);

protected:
    void DoUpdateStatusText(int number) override;
};
