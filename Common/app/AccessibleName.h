#pragma once

#include <wx/string.h>

class wxWindow;

// Names a window on the accessibility bus (and so the name the end-to-end
// tests find it by): a field or a list without a label of its own, or a
// window that the toolkit draws itself and leaves an unnamed panel, which
// SetAccessibleRole gives a role by the accessibility library's name for it
// ("statusbar", shown on the bus as "status bar"). Both do nothing where
// that library is not at hand.
void SetAccessibleName(wxWindow& window, const wxString& name);
void SetAccessibleRole(wxWindow& window, const char* roleName);

// Names every field and choice under root after the label that comes
// before it in the layout ("MIDI channel:" names the field "MIDI
// channel"). Check boxes and buttons have their labels as names already.
void NameFieldsAfterLabels(wxWindow* root);
