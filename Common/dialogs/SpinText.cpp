#include "Common/dialogs/SpinText.h"

#include "Common/dialogs/IntegerText.h"

#include <algorithm>

SSpinTextSync SyncSpinText(const wxString& typed, int previous, int min, int max)
{
    SSpinTextSync sync;
    if (typed.empty())
    {
        sync.Value = min < 0 ? 0 : min;
        sync.Text = wxString::Format("%d", sync.Value);
        sync.Accept = sync.Value != previous;
        return sync;
    }
    const wxString previousText = wxString::Format("%d", previous);
    if (typed == "-")
    {
        // The start of a negative number.
        if (min < 0)
        {
            sync.Value = -1;
            sync.Accept = previous != -1;
        }
        else
        {
            sync.Text = previousText;
        }
        return sync;
    }
    const std::optional<int> value = ReadInteger(typed);
    if (!value || *value > max || *value < min)
    {
        sync.Text = previousText;
        return sync;
    }
    sync.Value = *value;
    sync.Accept = *value != previous;
    return sync;
}

std::optional<int> SpinEntry(const wxString& text, int stored, int min, int max)
{
    const std::optional<int> value = ReadInteger(text);
    if (!value || *value < min || *value > max || *value == std::clamp(stored, min, max))
        return std::nullopt;
    return value;
}
