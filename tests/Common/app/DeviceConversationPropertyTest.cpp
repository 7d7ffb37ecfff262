// Random interleavings of what a person does (Upload, Listen on and off,
// Receive Bank, Send Bank, Cancel, Quit, Quit Without Waiting, SIGTERM) and
// what the device does (a template, a bank, part of one, a pause, two back
// to back, the device gone), over the main window, the bank window and the
// virtual device. After each step: every message the device sent whole
// while the Listen mark showed is open, waits to open (and is counted so),
// or is asked about at the quit, and nothing else opens; every bank the
// bank window lists is one bank the device sent, in order; every message
// handed to the device arrived whole or is named.

#include "tests/support/AppFixture.h"

#include "Common/app/EditorApp.h"
#include "Common/app/MainFrame.h"
#include "Common/app/QuitWaitDialog.h"
#include "Common/model/EditorTemplate.h"
#include "Common/model/SysExStream.h"
#include "Common/transfer/BulkDumpDialog.h"
#include "Common/transfer/SendPause.h"
#include "midi/MIDIClient.h"
#include "midi/MIDIManager.h"
#include "midi/MIDIManagerTesting.h"
#include "midi/VirtualService.h"
#include "tests/Common/app/TemplateDumps.h"
#include "tests/support/BankBytes.h"
#include "tests/support/BankListNames.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/SysExBytes.h"

#include <wx/anybutton.h>
#include <wx/dataview.h>
#include <wx/dialog.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Bytes = std::vector<unsigned char>;
using F = CMainFrame;
using Completion = MIDI::VirtualService::Completion;

constexpr unsigned kDefaultSeed = 20261214;
constexpr int kEpisodes = 90;
constexpr int kMaxSteps = 40;
constexpr std::size_t kEntryLength = BankBytes::kEntryLength;

// One message the device sends, as the editor names it once opened.
struct DeviceMessage
{
    Bytes Dump;
    wxString Name;
};

class DeviceConversationPropertyTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        SetSendPauseHandler([](int) {});
    }

    void TearDown() override
    {
        m_bank.reset();
        MIDIManager::SetSendEndObserver(nullptr);
        SetSendPauseHandler(nullptr);
        AppFixture::TearDown();
    }

    // ---- the run ------------------------------------------------------------

    void StartEpisode()
    {
        StopApp();
        MIDIManager::ResetForTesting();
        m_midi = std::make_shared<MIDI::VirtualService>();
        MIDI::SetService(m_midi);
        m_device = StartEditor({"Tessel"}).front();
        MainWindow()->OpenTemplate(WriteFile("one.syx", TemplateDumps::Named("One")).string(), true);
        m_messages.clear();
        m_answer = nullptr;
        m_obliged.clear();
        m_banksSent.clear();
        m_bankUnderWay.reset();
        m_partial.reset();
        m_slow = false;
        m_gone = false;
        m_ended = false;
        m_delivered = 0;
        m_failed.clear();
        // Hears how each message handed over ends, after the windows did.
        MIDIManager::SetSendEndObserver(
            [this, previous = MIDIManager::SetSendEndObserver(nullptr)](const CSendLabel& label, bool delivered,
                                                                         bool heard) {
                if (previous)
                    previous(label, delivered, heard);
                OnSendEnd(label, delivered, heard);
            });
    }

    void OnSendEnd(const CSendLabel& label, bool delivered, bool heard)
    {
        if (delivered)
        {
            ++m_delivered;
            return;
        }
        // Named: by the window that handed it over, by the status bar when
        // that window has gone, or by the quit that waits for it.
        const bool said =
            m_quitting || (heard && !m_messages.empty() &&
                           (m_messages.back().Text.StartsWith("Template dump failed!") ||
                            m_messages.back().Text.StartsWith("Error sending bulk dump"))) ||
            (!heard && StatusText().EndsWith("did not reach the device"));
        if (!said)
            m_failed.push_back(label.name.utf8_string());
    }

    bool Marked() { return MainWindow()->GetMenuBar()->FindItem(F::kIdListen)->IsChecked(); }

    // Idle passes while the bank window takes entries (one a pass), and
    // while templates received wait to open with nothing going out (a listen
    // that waited behind sends runs a pass after the last is out).
    void Settle()
    {
        RunIdle(3);
        for (int i = 0; i < 20 && MIDIManager::GetSendsUnderWay().empty() && MainWindow()->CountUnsaved().received > 0;
             ++i)
            RunIdle();
        auto* gauge = m_bank ? XRCCTRL(*m_bank, "ID_PROGRESS", wxGauge) : nullptr;
        for (int i = 0; i < 40 && m_bank && m_bank->IsBusy(); ++i)
        {
            const int before = gauge->GetValue();
            RunIdle();
            if (m_bank->IsBusy() && gauge->GetValue() == before)
                break;
        }
    }

    // ---- what the device does --------------------------------------------------

    void Inject(const Bytes& bytes)
    {
        m_midi->Inject(m_device, bytes);
        ASSERT_TRUE(m_midi->WaitIdle());
    }

    // A whole message; obliged when the mark showed as it began.
    void SendWhole(const DeviceMessage& message)
    {
        const bool marked = Marked();
        m_partial.reset();
        Inject(message.Dump);
        if (marked)
            m_obliged.insert(message.Name);
    }

    DeviceMessage NewTemplate()
    {
        const std::string name = "T" + std::to_string(++m_counter);
        return {TemplateDumps::Named(name), "Unknown - " + name};
    }

    struct Partial
    {
        DeviceMessage Message;
        std::size_t Sent = 0;
        bool Marked = false;
    };

    // A bank the device sends from entry `from` on, `count` entries.
    void SendEntries(const std::string& prefix, int from, int count, std::vector<std::string>& steps)
    {
        steps.push_back("the device sends entries " + std::to_string(from + 1) + " to " +
                        std::to_string(from + count) + " of bank " + prefix);
        const std::vector<std::string> names = BankBytes::Names(prefix);
        for (int i = from; i < from + count; ++i)
        {
            const std::string& name = names[static_cast<std::size_t>(i)];
            SendWhole({BankBytes::EntryDump(i, name), BankBytes::ListName(name)});
        }
        // Whole once every entry went, in order, from the first (also in
        // several goes).
        const bool goesOn =
            from == 0 || (m_bankUnderWay && m_bankUnderWay->first == prefix && m_bankUnderWay->second == from);
        if (goesOn && from + count == BankBytes::kEntryCount)
            m_banksSent.insert(prefix);
        m_bankUnderWay = goesOn && from + count < BankBytes::kEntryCount
                             ? std::optional<std::pair<std::string, int>>({prefix, from + count})
                             : std::nullopt;
    }

    // What the device does while the bank window is open: mostly banks,
    // whole, in part, going on with one begun, or with an entry cut short.
    void BankStep(std::mt19937& random, std::vector<std::string>& steps)
    {
        switch (random() % 5)
        {
        case 0:
            SendEntries("B" + std::to_string(++m_counter), 0, BankBytes::kEntryCount, steps);
            break;
        case 1:
            SendEntries("B" + std::to_string(++m_counter), 0, 1 + static_cast<int>(random() % 32), steps);
            break;
        case 2:
            if (m_bankUnderWay)
            {
                const auto [prefix, next] = *m_bankUnderWay;
                SendEntries(prefix, next, 1 + static_cast<int>(random() % (BankBytes::kEntryCount - next)), steps);
            }
            break;
        case 3:
            if (m_bankUnderWay)
            {
                // The device or the cable stops in the middle of the next
                // entry; the device starts its bank again.
                const auto [prefix, next] = *m_bankUnderWay;
                const std::vector<std::string> names = BankBytes::Names(prefix);
                steps.push_back("the device stops in the middle of entry " + std::to_string(next + 1) + " of bank " +
                                prefix + " and starts again");
                m_partial.reset();
                Inject(SysExBytes::Slice(BankBytes::EntryDump(next, names[static_cast<std::size_t>(next)]), 0,
                                         13 + random() % 4000));
                SendEntries(prefix, 0, BankBytes::kEntryCount, steps);
            }
            break;
        default:
            steps.push_back("a pause");
            RunIdle(1 + static_cast<int>(random() % 4));
            break;
        }
    }

    void DeviceStep(std::mt19937& random, std::vector<std::string>& steps)
    {
        if (m_gone)
            return;
        if (m_bank && random() % 3 != 0)
        {
            BankStep(random, steps);
            return;
        }
        switch (random() % 10)
        {
        case 0:
        case 1:
        {
            const DeviceMessage message = NewTemplate();
            steps.push_back("the device sends " + message.Name.utf8_string());
            SendWhole(message);
            break;
        }
        case 2:
        {
            const DeviceMessage one = NewTemplate();
            const DeviceMessage two = NewTemplate();
            steps.push_back("the device sends " + one.Name.utf8_string() + " and " + two.Name.utf8_string() +
                            " back to back");
            SendWhole(one);
            SendWhole(two);
            break;
        }
        case 3:
        {
            if (m_partial)
            {
                steps.push_back("the device finishes " + m_partial->Message.Name.utf8_string());
                const Partial partial = *std::exchange(m_partial, std::nullopt);
                Inject(SysExBytes::Slice(partial.Message.Dump, partial.Sent,
                                         partial.Message.Dump.size() - partial.Sent));
                if (partial.Marked)
                    m_obliged.insert(partial.Message.Name);
                break;
            }
            Partial partial{NewTemplate(), 13 + random() % 4000, Marked()};
            steps.push_back("the device begins " + partial.Message.Name.utf8_string() + " (" +
                            std::to_string(partial.Sent) + " bytes)");
            Inject(SysExBytes::Slice(partial.Message.Dump, 0, partial.Sent));
            m_partial = partial;
            break;
        }
        case 4:
            if (m_partial)
            {
                steps.push_back("a note cuts " + m_partial->Message.Name.utf8_string() + " short");
                m_partial.reset();
                Inject({0x90, 0x3C, 0x64});
            }
            break;
        case 5:
            SendEntries("B" + std::to_string(++m_counter), 0,
                        random() % 3 != 0 ? BankBytes::kEntryCount : 1 + static_cast<int>(random() % 32), steps);
            break;
        case 6:
            steps.push_back(m_slow ? "the device takes what it has" : "the device slows down");
            if (m_slow)
            {
                m_midi->SetCompletion(m_device, Completion::Immediate);
                m_midi->CompletePending(m_device);
            }
            else
            {
                m_midi->SetCompletion(m_device, Completion::Manual);
            }
            m_slow = !m_slow;
            break;
        case 7:
            if (random() % 8 == 0)
            {
                steps.push_back("the device goes");
                m_midi->CompletePending(m_device, false);
                m_midi->RemoveDevice(m_device);
                m_partial.reset();
                m_gone = true;
            }
            break;
        default:
            steps.push_back("a pause");
            RunIdle(1 + static_cast<int>(random() % 4));
            break;
        }
    }

    // ---- what a person does ------------------------------------------------------

    bool Enabled(const char* name)
    {
        wxWindow* control = m_bank->FindWindow(XRCID(name));
        return control && control->IsEnabled() && DialogDriver::ShownInItsWindow(control);
    }

    void PersonStep(std::mt19937& random, std::vector<std::string>& steps)
    {
        if (m_bank)
        {
            switch (random() % 6)
            {
            case 0:
            case 5:
                if (Enabled("Listen_For_Dump"))
                {
                    steps.push_back("Receive Bank");
                    DialogDriver::Press(*m_bank, "Listen_For_Dump");
                }
                break;
            case 1:
                if (Enabled("Upload_Dump"))
                {
                    steps.push_back("Send Bank");
                    DialogDriver::Press(*m_bank, "Upload_Dump");
                }
                break;
            case 2:
            case 3:
                if (Enabled("wxID_CANCEL"))
                {
                    steps.push_back("Cancel");
                    DialogDriver::Press(*m_bank, "wxID_CANCEL");
                }
                break;
            default:
                if (!m_bank->IsBusy())
                {
                    steps.push_back("the bank window closes");
                    m_answer = [](const Message&) { return wxNO; };
                    DialogDriver::Press(*m_bank, "wxID_OK");
                    m_answer = nullptr;
                    m_bank.reset();
                }
                break;
            }
            return;
        }
        switch (random() % 9)
        {
        case 0:
        case 1:
        case 7:
            steps.push_back("Listen");
            MenuCommand(F::kIdListen);
            break;
        case 2:
        case 3:
            steps.push_back("Upload");
            MenuCommand(F::kIdUpload);
            break;
        case 4:
        case 8:
            steps.push_back("the bank window opens");
            m_bank = std::make_unique<CBulkDumpDialog>(MainWindow(), true, 10038, "Bulk dump");
            break;
        case 5:
            Quit(random, steps);
            break;
        case 6:
            if (random() % 3 == 0)
                Signal(steps);
            break;
        default:
            break;
        }
    }

    // Quit: waiting, the device takes everything it was handed and
    // finishes what it sends before the quit; not waiting, the quit wait
    // (unattended) ends as Quit Without Waiting does. The person stays at
    // the first question, or lets every template go.
    void Quit(std::mt19937& random, std::vector<std::string>& steps)
    {
        const bool stays = random() % 2 == 0;
        const bool waits = random() % 2 == 0;
        steps.push_back(std::string("Quit (") + (waits ? "waiting" : "not waiting") + ", " +
                        (stays ? "staying" : "leaving") + ")");
        if (waits && !m_gone)
        {
            m_midi->SetCompletion(m_device, Completion::Immediate);
            m_midi->CompletePending(m_device);
            m_slow = false;
            if (m_partial)
            {
                const Partial partial = *std::exchange(m_partial, std::nullopt);
                Inject(SysExBytes::Slice(partial.Message.Dump, partial.Sent,
                                         partial.Message.Dump.size() - partial.Sent));
                if (partial.Marked)
                    m_obliged.insert(partial.Message.Name);
            }
            for (int i = 0; i < 50 && !MIDIManager::GetSendsUnderWay().empty(); ++i)
                RunIdle();
        }
        std::set<wxString> asked;
        m_answer = [&asked, stays](const Message& message) {
            if (message.Text.StartsWith("Save changes to template \""))
            {
                asked.insert(message.Text.AfterFirst('"').BeforeLast('"'));
                return stays ? wxCANCEL : wxNO;
            }
            return wxOK;
        };
        const std::set<wxString> open = OpenReceived();
        CMainFrame* window = MainWindow();
        m_quitting = true;
        testing::internal::CaptureStderr();
        MenuCommand(F::kIdQuit);
        const std::string said = testing::internal::GetCapturedStderr();
        m_quitting = false;
        m_answer = nullptr;
        // A quit that did not wait says what it lost.
        if (!said.empty())
            steps.push_back("it said: " + said);
        if (!wxPendingDelete.Member(window))
            return;
        // Every template the device sent whole for the listen is asked
        // about (what arrived meanwhile included), or was open already and
        // asked about with the rest.
        for (const wxString& name : m_obliged)
        {
            EXPECT_TRUE(asked.count(name) > 0 || open.count(name) > 0)
                << name << " was neither asked about nor open at the quit";
        }
        m_ended = true;
    }

    // SIGTERM: the line counts every template the device sent whole for
    // the listen as not saved, and one still arriving; the editor ends.
    void Signal(std::vector<std::string>& steps)
    {
        steps.push_back("SIGTERM");
        const CMainFrame::CUnsaved unsaved = MainWindow()->CountUnsaved();
        // The start template is saved; every one received is not, open or
        // not yet.
        EXPECT_EQ(unsaved.open, static_cast<int>(OpenReceived().size()));
        EXPECT_EQ(unsaved.open + unsaved.received, static_cast<int>(m_obliged.size()));
        EXPECT_EQ(unsaved.arriving, m_partial && m_partial->Marked) << "a template still arriving";
        MIDIManager::DropSends();
        m_ended = true;
    }

    // ---- what must hold ------------------------------------------------------------

    // The received templates open in the main window.
    std::set<wxString> OpenReceived()
    {
        std::set<wxString> names;
        for (int i = 0; i < MainWindow()->GetOpenTemplates().GetCount(); ++i)
            names.insert(MainWindow()->GetOpenTemplates().Get(i)->GetName());
        names.erase("Unknown - One");
        return names;
    }

    std::vector<std::string> BankNames() { return BankListNames(*m_bank); }

    // What holds after each step; empty when all does.
    std::string Check()
    {
        std::string problems;
        const std::set<wxString> open = OpenReceived();
        for (const wxString& name : open)
        {
            if (m_obliged.count(name) == 0)
                problems += "\n  " + name.utf8_string() + " opened, though the device did not send it whole while "
                                                          "the Listen mark showed";
        }
        std::vector<wxString> missing;
        std::set_difference(m_obliged.begin(), m_obliged.end(), open.begin(), open.end(), std::back_inserter(missing));
        // Those still to open wait behind an upload, counted as received.
        const int waiting = MainWindow()->CountUnsaved().received;
        if (static_cast<int>(missing.size()) > waiting ||
            (!missing.empty() && MIDIManager::GetSendsUnderWay().empty()))
        {
            for (const wxString& name : missing)
                problems +=
                    "\n  " + name.utf8_string() + " was sent whole while the Listen mark showed and is not open";
        }
        if (m_bank && !BankNames().empty())
        {
            ++m_banksListed;
            const std::vector<std::string> names = BankNames();
            const std::string prefix = names.front().substr(std::string("Unknown - ").size());
            const std::string bank = prefix.substr(0, prefix.find(' '));
            std::vector<std::string> expected;
            for (const std::string& name : BankBytes::Names(bank))
                expected.push_back(BankBytes::ListName(name));
            if (names != expected || m_banksSent.count(bank) == 0)
                problems += "\n  the bank window lists " + names.front() + " ... " + names.back() +
                            ", which is no bank the device sent whole, in order";
        }
        for (const std::string& failed : m_failed)
            problems += "\n  " + failed + " did not reach the device, and nothing said so";
        m_failed.clear();
        // Every message the device took whole is one reported delivered.
        if (!m_gone)
        {
            int whole = 0;
            const Bytes received = m_midi->Received(m_device);
            for (std::size_t at = 0; at < received.size();)
            {
                const auto end = std::find(received.begin() + static_cast<long>(at), received.end(), 0xF7);
                const std::size_t length = static_cast<std::size_t>(end - received.begin()) + 1 - at;
                whole += length == kEntryLength ? 1 : 0;
                at += length;
            }
            if (whole < m_delivered)
                problems += "\n  " + std::to_string(m_delivered) + " messages were reported delivered, and the "
                                                                     "device has " +
                            std::to_string(whole) + " whole";
        }
        return problems;
    }

    MIDI::VirtualService::DeviceId m_device = 0;
    std::unique_ptr<CBulkDumpDialog> m_bank;
    // Names of the messages the device sent whole that began while the
    // Listen mark showed.
    std::set<wxString> m_obliged;
    std::set<std::string> m_banksSent;
    // A bank the device has begun: its name and the next entry.
    std::optional<std::pair<std::string, int>> m_bankUnderWay;
    std::optional<Partial> m_partial;
    int m_counter = 0;
    bool m_slow = false;
    bool m_gone = false;
    bool m_ended = false;
    bool m_quitting = false;
    int m_delivered = 0;
    std::vector<std::string> m_failed;
    // How much the run saw, for its report.
    int m_banksListed = 0;
    int m_opened = 0;
    int m_steps = 0;
};

TEST_F(DeviceConversationPropertyTest, NothingTheDeviceSendsIsLostOrMisplaced)
{
    // Another seed (TESSEL_PROPERTY_SEED) runs other interleavings; a failure
    // names its seed and episode, which run again the same.
    const char* given = std::getenv("TESSEL_PROPERTY_SEED");
    const unsigned kSeed = given ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : kDefaultSeed;
    for (int episode = 0; episode < kEpisodes; ++episode)
    {
        std::mt19937 random(kSeed + static_cast<unsigned>(episode));
        StartEpisode();
        std::vector<std::string> steps;
        const auto report = [&](const std::string& what) {
            std::string text = what + "\nseed " + std::to_string(kSeed) + ", episode " + std::to_string(episode) + ":";
            for (std::size_t i = 0; i < steps.size(); ++i)
                text += "\n  " + std::to_string(i + 1) + ". " + steps[i];
            return text;
        };
        const int count = 10 + static_cast<int>(random() % (kMaxSteps - 10));
        for (int step = 0; step < count && !m_ended; ++step)
        {
            if (random() % 2 == 0)
                PersonStep(random, steps);
            else
                DeviceStep(random, steps);
            if (m_ended)
                break;
            Settle();
            ++m_steps;
            const std::string problems = Check();
            ASSERT_TRUE(problems.empty()) << report(problems);
            ASSERT_FALSE(HasFailure()) << report("a check failed");
        }
        ASSERT_FALSE(HasFailure()) << report("a check failed");
        m_opened += static_cast<int>(m_obliged.size());
        m_bank.reset();
        MIDIManager::SetSendEndObserver(nullptr);
    }
    std::cout << m_steps << " steps: " << m_opened << " messages sent whole while the Listen mark showed, a bank "
              << "listed after " << m_banksListed << " of them\n";
}
} // namespace
