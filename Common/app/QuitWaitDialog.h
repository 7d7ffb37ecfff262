#pragma once

#include "midi/MIDIManager.h"

#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

#include <wx/dialog.h>

class wxButton;
class wxGauge;
class wxStaticText;

// Shown when the editor quits while messages handed to the device are still
// going out: it says how many are left, shows how far they have got, and
// names what the device would not get should the person quit without
// waiting. It ends by itself once the device has them all, or as soon as
// one fails (the device is gone, or did not take it in time: the rest would
// not get through either).
class CQuitWaitDialog : public wxDialog
{
public:
    enum class eOutcome
    {
        AllSent,
        Stopped, // the person quit without waiting
        Failed,
    };

    // The window names of its parts.
    static constexpr const char* kMessageName = "message";
    static constexpr const char* kProgressName = "progress";
    static constexpr const char* kLeftOutName = "leftOut";
    static constexpr const char* kQuitNowName = "quitNow";

    explicit CQuitWaitDialog(wxWindow* parent);

    // Waits, modal, while messages handed to the device are under way; at
    // once, without showing, when none is.
    eOutcome Run();
    // The messages that failed while it waited.
    const std::vector<CSendLabel>& GetFailed() const { return m_failed; }

    // "Sending 2 templates to the device before quitting...", counting by
    // kind in the order the kinds come.
    static wxString DescribeSending(const std::vector<CSendLabel>& left);
    // The names in order, joined with commas; beyond most of them, how
    // many more there are.
    static wxString NameAll(const std::vector<CSendLabel>& labels,
                            std::size_t most = std::numeric_limits<std::size_t>::max());

private:
    void OnSendEnd(const CSendLabel& label, bool delivered);
    // The texts and the progress line as things stand; ends the wait when
    // it is over.
    void FollowSends();
    void OnQuitNow(wxCommandEvent& event);

    wxStaticText* m_message = nullptr;
    wxGauge* m_progress = nullptr;
    wxStaticText* m_leftOut = nullptr;
    wxButton* m_quitNow = nullptr;
    int m_delivered = 0;
    // The window has its size.
    bool m_sized = false;
    std::vector<CSendLabel> m_failed;
    std::optional<eOutcome> m_outcome;
};
