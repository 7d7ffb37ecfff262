#include "Common/dialogs/SpinControls.h"

#include "Common/dialogs/IntegerText.h"
#include "Common/dialogs/SpinText.h"

#include <algorithm>
#include <utility>

#include <wx/spinctrl.h>

namespace
{
void ShowText(wxSpinCtrl* spin, const wxString& text)
{
    if (spin->GetTextValue() != text)
        spin->SetValue(text);
}

// A lone "-" is the start of a negative number, not an entry. Left so (the
// focus goes, or Return is pressed), the toolkit reads it as 0 and puts that
// in the field as if it had been typed: the field shows the stored value
// again instead, as it shows it, and the text handlers of the spin's parents
// never see the 0.
void KeepStoredOverALoneMinus(wxSpinCtrl* spin, std::function<int()> stored)
{
    spin->Bind(wxEVT_TEXT, [spin, stored = std::move(stored), loneMinus = false](wxCommandEvent& event) mutable {
        const wxString& text = event.GetString();
        const bool afterLoneMinus = std::exchange(loneMinus, text == "-");
        const int zero = std::clamp(0, spin->GetMin(), spin->GetMax());
        if (afterLoneMinus && text == wxString::Format("%d", zero))
        {
            ShowText(spin, wxString::Format("%d", ShownSpinValue(spin, stored())));
            return;
        }
        event.Skip();
    });
}
} // namespace

bool SyncSpinText(wxSpinCtrl* spin, wxCommandEvent& textEvent, int previous, int max)
{
    if (max == -1)
        max = spin->GetMax();
    // Typing over a selection empties the field first: the text event comes
    // between the deletion and the insertion, and filling in the minimum then
    // would put the typed digit in front of it ("51" for a 5 typed over "7").
    // The field stays empty while it has the focus; on leaving it the toolkit
    // shows the minimum, which comes back here as an entry of its own.
    if (textEvent.GetString().empty() && spin->HasFocus())
        return false;
    // Worked out from the text: the toolkit's own value is already clamped,
    // which would let an entry out of range through as its bound.
    const SSpinTextSync sync = SyncSpinText(textEvent.GetString(), previous, spin->GetMin(), max);
    if (sync.Text)
        ShowText(spin, *sync.Text);
    textEvent.SetInt(sync.Value);
    return sync.Accept;
}

void SetSpinText(wxSpinCtrl* spin, int value)
{
    // Panels show their state at every paint, and typing repaints: a field
    // emptied to type a new number stays empty until the number comes.
    if (spin->HasFocus() && spin->GetTextValue().empty())
        return;
    ShowText(spin, wxString::Format("%d", value));
}

int ClampSpinValue(wxSpinCtrl* spin)
{
    return std::clamp(spin->GetValue(), spin->GetMin(), spin->GetMax());
}

int ShownSpinValue(const wxSpinCtrl* spin, int stored)
{
    return std::clamp(stored, spin->GetMin(), spin->GetMax());
}

std::optional<int> SpinEntry(const wxSpinCtrl* spin, int stored)
{
    return SpinEntry(spin->GetTextValue(), stored, spin->GetMin(), spin->GetMax());
}

void FollowStoredSpinValue(wxEvtHandler* dialog, wxSpinCtrl* spin, std::function<int()> stored)
{
    dialog->Bind(
        wxEVT_TEXT, [spin, stored](wxCommandEvent& event) { SyncSpinText(spin, event, ShownSpinValue(spin, stored())); },
        spin->GetId());
    KeepStoredOverALoneMinus(spin, std::move(stored));
}
