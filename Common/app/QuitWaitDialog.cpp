#include "Common/app/QuitWaitDialog.h"

#include "Common/app/AccessibleName.h"

#include <algorithm>
#include <utility>

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
// Lines of about this many average characters read comfortably.
constexpr int kWrapCharacters = 60;
// The names a window lists before it says how many more there are.
constexpr std::size_t kMostNamesShown = 8;
constexpr int kBorder = 10;
// How often the wait looks at a template arriving: the device's messages
// wake the program only once whole.
constexpr int kWatchMilliseconds = 100;

std::chrono::milliseconds s_stallLimit = CQuitWaitDialog::kDefaultStallLimit;
}

void CQuitWaitDialog::SetStallLimitForTesting(std::chrono::milliseconds limit)
{
    s_stallLimit = limit;
}

CQuitWaitDialog::CQuitWaitDialog(wxWindow* parent, const ISysExListener* receiver)
    : wxDialog(parent, wxID_ANY, "Quitting", wxDefaultPosition, wxDefaultSize, wxCAPTION), m_receiver(receiver),
      m_watch(this)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    m_message = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, kMessageName);
    column->Add(m_message, 0, wxEXPAND | wxALL, kBorder);
    m_progress = new wxGauge(this, wxID_ANY, 1, wxDefaultPosition, wxSize(40 * GetCharWidth(), -1), wxGA_HORIZONTAL,
                             wxDefaultValidator, kProgressName);
    SetAccessibleName(*m_progress, "Sent to the device");
    column->Add(m_progress, 0, wxEXPAND | wxLEFT | wxRIGHT, kBorder);
    m_leftOut = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, kLeftOutName);
    column->Add(m_leftOut, 0, wxEXPAND | wxALL, kBorder);
    // The room the texts give up as they shorten stays above the button.
    column->AddStretchSpacer();
    m_quitNow = new wxButton(this, wxID_ANY, "&Quit Without Waiting", wxDefaultPosition, wxDefaultSize, 0,
                             wxDefaultValidator, kQuitNowName);
    column->Add(m_quitNow, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, kBorder);
    SetSizer(column);
    // Escape quits without waiting too: there is nothing else to cancel.
    SetEscapeId(m_quitNow->GetId());
    m_quitNow->SetFocus();
    Bind(wxEVT_BUTTON, &CQuitWaitDialog::OnQuitNow, this, m_quitNow->GetId());
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Follow(); });
}

CQuitWaitDialog::eOutcome CQuitWaitDialog::Run()
{
    if (MIDIManager::GetSendsUnderWay().empty() && !MIDIManager::ArrivingFor(m_receiver))
        return eOutcome::AllDone;
    m_outcome.reset();
    m_failed.clear();
    m_delivered = 0;
    m_arrived.reset();
    m_arrivalLost = false;
    m_texts = {};
    // The window hears of each end while it is open, and hands it on.
    struct CPutBack
    {
        MIDIManager::SendEndObserver observer;
        ~CPutBack() { MIDIManager::SetSendEndObserver(std::move(observer)); }
    };
    const CPutBack putBack{MIDIManager::SetSendEndObserver(nullptr)};
    MIDIManager::SetSendEndObserver(
        [this, previous = putBack.observer](const CSendLabel& label, bool delivered, bool heard) {
            if (previous)
                previous(label, delivered, heard);
            OnSendEnd(label, delivered);
        });
    Follow();
    Centre(wxBOTH);
    // What ends before the window's loop runs is seen once it does.
    CallAfter(&CQuitWaitDialog::Follow);
    m_watch.Start(kWatchMilliseconds);
    ShowModal();
    m_watch.Stop();
    // Ended from outside (a test's stand-in, the toolkit): as if the person
    // quit without waiting.
    const eOutcome outcome = m_outcome.value_or(eOutcome::Stopped);
    if (outcome != eOutcome::AllDone && MIDIManager::ArrivingFor(m_receiver))
        m_arrivalLost = true;
    return outcome;
}

void CQuitWaitDialog::OnSendEnd(const CSendLabel& label, bool delivered)
{
    if (delivered)
    {
        ++m_delivered;
    }
    else
    {
        m_failed.push_back(label);
        m_outcome = eOutcome::Failed;
    }
    Follow();
}

bool CQuitWaitDialog::FollowArrival()
{
    const std::optional<std::size_t> arrived = MIDIManager::ArrivingFor(m_receiver);
    const auto now = std::chrono::steady_clock::now();
    if (arrived != m_arrived)
    {
        m_arrived = arrived;
        m_arrivedAt = now;
    }
    // Counted from when the wait first saw it: the window may take a while
    // to show on a busy machine.
    if (arrived && now - m_arrivedAt >= s_stallLimit)
    {
        m_arrivalLost = true;
        if (!m_outcome)
            m_outcome = eOutcome::Stalled;
    }
    return arrived.has_value();
}

void CQuitWaitDialog::Follow()
{
    const std::vector<CSendLabel> left = MIDIManager::GetSendsUnderWay();
    const bool receiving = FollowArrival();
    if (!m_outcome && left.empty() && !receiving)
        m_outcome = eOutcome::AllDone;
    if (m_outcome)
    {
        if (IsModal())
            EndModal(wxID_OK);
        return;
    }
    m_progress->SetRange(m_delivered + static_cast<int>(left.size()) + (receiving ? 1 : 0));
    m_progress->SetValue(m_delivered);
    const std::pair<wxString, wxString> texts{DescribeSending(left, receiving), DescribeLeftOut(left, receiving)};
    // The watch looks often: the texts are laid out again only once changed.
    if (texts == m_texts)
        return;
    m_texts = texts;
    const int wrap = kWrapCharacters * GetCharWidth();
    m_message->SetLabel(texts.first);
    m_message->Wrap(wrap);
    m_leftOut->SetLabel(texts.second);
    m_leftOut->Wrap(wrap);
    // Sized once, as it first shows: the button stays under the pointer as
    // the texts shorten. It grows only when a text would not fit.
    const wxSize needed = GetSizer()->ComputeFittingWindowSize(this);
    wxSize size = m_sized ? GetSize() : needed;
    size.IncTo(needed);
    if (size != GetSize())
        SetSize(size);
    m_sized = true;
    Layout();
}

void CQuitWaitDialog::OnQuitNow(wxCommandEvent&)
{
    if (!m_outcome)
        m_outcome = eOutcome::Stopped;
    if (IsModal())
        EndModal(wxID_CANCEL);
}

wxString CQuitWaitDialog::DescribeSending(const std::vector<CSendLabel>& left, bool receiving)
{
    // Each kind once, in the order the kinds come, with its count.
    std::vector<std::pair<const CSendLabel*, int>> kinds;
    for (const CSendLabel& label : left)
    {
        auto it = std::find_if(kinds.begin(), kinds.end(),
                               [&label](const auto& kind) { return kind.first->kind == label.kind; });
        if (it == kinds.end())
            kinds.emplace_back(&label, 1);
        else
            ++it->second;
    }
    wxString counted;
    for (std::size_t i = 0; i < kinds.size(); ++i)
    {
        if (i > 0)
            counted += i + 1 == kinds.size() ? " and " : ", ";
        const auto [label, count] = kinds[i];
        counted += wxString::Format("%d ", count) + (count == 1 ? label->kind : label->kinds);
    }
    if (!receiving)
        return "Sending " + counted + " to the device before quitting...";
    if (left.empty())
        return "Receiving a template from the device before quitting...";
    return "Sending " + counted + " to the device and receiving a template from it before quitting...";
}

wxString CQuitWaitDialog::DescribeLeftOut(const std::vector<CSendLabel>& left, bool receiving)
{
    const wxString lost = "the template the device is sending would be lost";
    if (left.empty())
        return "Should you quit without waiting, " + lost + ".";
    return "Should you quit without waiting, the device would not get " + NameAll(left, kMostNamesShown) +
           (receiving ? ", and " + lost : wxString()) + ".";
}

wxString CQuitWaitDialog::NameAll(const std::vector<CSendLabel>& labels, std::size_t most)
{
    wxString names;
    for (std::size_t i = 0; i < labels.size() && i < most; ++i)
        names += (i > 0 ? ", " : "") + labels[i].name;
    if (labels.size() > most)
        names += wxString::Format(" and %d more", static_cast<int>(labels.size() - most));
    return names;
}
