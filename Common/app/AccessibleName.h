#pragma once

#include <wx/string.h>

class wxWindow;

// Names a window on the accessibility bus (and so the name the end-to-end
// tests find it by): a field or a list that has no label of its own, or a
// window that the toolkit draws itself, where it leaves an unnamed panel.
// SetAccessibleRole gives such a window a role. The role
// is given by the accessibility library's name for it ("statusbar", shown
// on the bus as "status bar"). Does nothing where that library is not at
// hand.
void SetAccessibleName(wxWindow& window, const wxString& name);
void SetAccessibleRole(wxWindow& window, const char* roleName);

// Names every field and choice under root after the label that comes
// before it in the layout ("MIDI channel:" names the field "MIDI
// channel"). Check boxes and buttons have their labels as names already.
void NameFieldsAfterLabels(wxWindow* root);
