#include "Common/dialogs/SpinControls.h"

#include "Common/dialogs/SpinText.h"

#include <algorithm>

#include <wx/spinctrl.h>

namespace
{
void ShowText(wxSpinCtrl* spin, const wxString& text)
{
    if (spin->GetTextValue() != text)
        spin->SetValue(text);
}
} // namespace

bool SyncSpinText(wxSpinCtrl* spin, wxCommandEvent& textEvent, int previous, int max)
{
    if (max == -1)
        max = spin->GetMax();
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
    ShowText(spin, wxString::Format("%d", value));
}

int ClampSpinValue(wxSpinCtrl* spin)
{
    return std::clamp(spin->GetValue(), spin->GetMin(), spin->GetMax());
}
