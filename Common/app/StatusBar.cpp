#include "Common/app/StatusBar.h"

#include "Common/app/AccessibleName.h"

CStatusBar::CStatusBar(wxWindow* parent, wxWindowID id, long style, const wxString& name)
    : wxStatusBar(parent, id, style, name)
{
    SetAccessibleRole(*this, "statusbar");
}

void CStatusBar::DoUpdateStatusText(int number)
{
    wxStatusBar::DoUpdateStatusText(number);
    if (number == 0)
        SetAccessibleName(*this, GetStatusText(0));
}
