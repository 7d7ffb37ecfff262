#pragma once

class wxCommandEvent;
class wxSpinCtrl;

// Keeps a spin field's text a number in its range while the user types:
// called by the field's text handler with the value it showed before. max
// -1 stands for the spin's own maximum. True when the event's integer (set
// to the typed value) is the field's new value; a refused entry puts the
// previous value back in the text. A field emptied while it has the focus
// is left alone until it loses it.
bool SyncSpinText(wxSpinCtrl* spin, wxCommandEvent& textEvent, int previous, int max = -1);

// The spin's text becomes the value.
void SetSpinText(wxSpinCtrl* spin, int value);

// The spin's value kept inside its range.
int ClampSpinValue(wxSpinCtrl* spin);
