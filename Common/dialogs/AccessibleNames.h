#pragma once

#include <wx/string.h>

class wxWindow;

// The name a screen reader gives a widget (and so the name the end-to-end
// tests find it by). Check boxes and buttons have their labels already;
// fields and choices need one.
void SetAccessibleName(wxWindow* window, const wxString& name);

// Names every field and choice under root after the label that comes
// before it in the layout ("MIDI channel:" names the field "MIDI channel").
void NameFieldsAfterLabels(wxWindow* root);
