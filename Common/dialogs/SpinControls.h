#pragma once

#include <functional>
#include <optional>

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

// The stored value as the spin shows it: cut into the spin's range.
int ShownSpinValue(const wxSpinCtrl* spin, int stored);

// The number a person entered in the spin in place of the stored value it
// was given; nothing when the stored value is to stay (see SpinText.h).
std::optional<int> SpinEntry(const wxSpinCtrl* spin, int stored);

// A lone "-" is the start of a negative number, not an entry. Left so (the
// focus goes, or Return is pressed), the toolkit reads it as 0 and puts
// that in the field as if it had been typed: the field shows the stored
// value again instead, as it shows it, and the text handlers of the spin's
// parents never see the 0. stored gives the value when needed.
void KeepStoredOverALoneMinus(wxSpinCtrl* spin, std::function<int()> stored);
