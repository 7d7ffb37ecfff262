#pragma once

#include "midi/MIDIManager.h"

#include <chrono>
#include <cstddef>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include <wx/dialog.h>
#include <wx/timer.h>

class wxButton;
class wxGauge;
class wxStaticText;

// Shown when the editor quits while messages handed to the device are still
// going out, or while the device sends a template for a listen of the
// window that quits: it says what it waits for, shows how far the sends
// have got, and names what would be lost should the person quit without
// waiting. It ends by itself once the device has every message and the
// template has come, as soon as a message fails (the device is gone, or
// did not take it in time: the rest would not get through either), or once
// the device has sent nothing more of the template for a while.
class CQuitWaitDialog : public wxDialog
{
public:
    enum class eOutcome
    {
        AllDone,
        Stopped, // the person quit without waiting
        Failed,  // a message did not reach the device
        Stalled, // the device stopped sending the template part way
    };

    // The window names of its parts.
    static constexpr const char* kMessageName = "message";
    static constexpr const char* kProgressName = "progress";
    static constexpr const char* kLeftOutName = "leftOut";
    static constexpr const char* kQuitNowName = "quitNow";

    // How long the device may send nothing more of a template before the
    // wait gives up on it.
    static constexpr std::chrono::milliseconds kDefaultStallLimit{10000};
    static void SetStallLimitForTesting(std::chrono::milliseconds limit);

    // receiver: the listener whose templates the device sends are waited for.
    CQuitWaitDialog(wxWindow* parent, const ISysExListener* receiver);

    // Waits, modal, while messages handed to the device are under way or a
    // template arrives; at once, without showing, when neither is.
    eOutcome Run();
    // The messages that failed while it waited.
    const std::vector<CSendLabel>& GetFailed() const { return m_failed; }
    // The wait ended while a template still arrived.
    bool IsArrivalLost() const { return m_arrivalLost; }

    // "Sending 2 templates to the device before quitting...", counting by
    // kind in the order the kinds come, and "receiving a template from it"
    // while one arrives.
    static wxString DescribeSending(const std::vector<CSendLabel>& left, bool receiving = false);
    // What would be lost should the person quit without waiting.
    static wxString DescribeLeftOut(const std::vector<CSendLabel>& left, bool receiving);
    // The names in order, joined with commas; beyond most of them, how
    // many more there are.
    static wxString NameAll(const std::vector<CSendLabel>& labels,
                            std::size_t most = std::numeric_limits<std::size_t>::max());

private:
    void OnSendEnd(const CSendLabel& label, bool delivered);
    // The texts and the progress line as things stand; ends the wait when
    // it is over.
    void Follow();
    // Whether a template arrives, and whether it still comes on.
    bool FollowArrival();
    void OnQuitNow(wxCommandEvent& event);

    const ISysExListener* m_receiver = nullptr;
    wxStaticText* m_message = nullptr;
    wxGauge* m_progress = nullptr;
    wxStaticText* m_leftOut = nullptr;
    wxButton* m_quitNow = nullptr;
    // Looks at the arriving template while the wait shows.
    wxTimer m_watch;
    int m_delivered = 0;
    // The message and what would be lost, as last shown.
    std::pair<wxString, wxString> m_texts;
    // The window has its size.
    bool m_sized = false;
    std::vector<CSendLabel> m_failed;
    std::optional<eOutcome> m_outcome;
    // How much of the arriving template had come, and since when.
    std::optional<std::size_t> m_arrived;
    std::chrono::steady_clock::time_point m_arrivedAt;
    bool m_arrivalLost = false;
};
