#pragma once

#include <functional>
#include <optional>

class wxCommandEvent;
class wxEvtHandler;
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

// The text handling of a spin that edits a stored value, bound on the
// dialog: an entry out of range, and a lone "-" left, show the stored value
// again, as the field shows it. stored gives the value when needed.
void FollowStoredSpinValue(wxEvtHandler* dialog, wxSpinCtrl* spin, std::function<int()> stored);
