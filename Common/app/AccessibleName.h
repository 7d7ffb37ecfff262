#pragma once

#include <wx/string.h>

class wxWindow;

// Names a window that the toolkit draws itself, and gives it a role, on the
// accessibility bus, where the toolkit leaves it an unnamed panel. The role
// is given by the accessibility library's name for it ("statusbar", shown
// on the bus as "status bar"). Does nothing where that library is not at
// hand.
void SetAccessibleName(wxWindow& window, const wxString& name);
void SetAccessibleRole(wxWindow& window, const char* roleName);
