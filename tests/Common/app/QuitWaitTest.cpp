#include "tests/support/AppFixture.h"
#include "tests/support/DialogDriver.h"

#include "Common/app/DevicePanel.h"
#include "Common/app/EditorApp.h"
#include "Common/app/MainFrame.h"
#include "Common/app/QuitWaitDialog.h"
#include "Common/model/EditorTemplate.h"
#include "midi/MIDIManager.h"
#include "midi/MIDIManagerTesting.h"
#include "midi/VirtualService.h"
#include "tests/Common/app/TemplateDumps.h"
#include "tests/support/SysExBytes.h"

#include <chrono>
#include <string>
#include <tuple>

#include <wx/dialog.h>
#include <wx/gauge.h>

namespace
{
using F = CMainFrame;
using TemplateDumps::Bytes;
using Completion = MIDI::VirtualService::Completion;

// The window's texts as it shows them now, each on one line.
wxString Text(wxDialog& dialog, const char* name)
{
    wxWindow* part = dialog.FindWindow(name);
    EXPECT_NE(part, nullptr) << name;
    wxString text = part ? part->GetLabel() : wxString();
    text.Replace("\n", " ");
    return text;
}

// Hands a message over and forgets who did: as the bank window does with
// the entry it has in hand when it closes after Cancel.
class CGoneSender : public IProgressListener
{
public:
    void OnUpdate() override {}
    void OnIdle() override {}
    void OnSuccess() override {}
    void OnFailure() override {}
};

class QuitWaitTest : public AppFixture
{
protected:
    void Start()
    {
        m_device = StartEditor({"Tessel MIDI"}).front();
        m_midi->SetCompletion(m_device, Completion::Manual);
    }

    // Opens a template file named after it, and uploads it; its bytes.
    Bytes OpenAndUpload(const std::string& name)
    {
        MainWindow()->OpenTemplate(WriteFile(name + ".syx", TemplateDumps::Named(name)).string(), true);
        const Bytes dump = MainWindow()->GetCurrentTemplate()->ToSysEx().Bytes();
        EXPECT_TRUE(MenuCommand(F::kIdUpload));
        RunIdle(2);
        return dump;
    }

    // The device takes what it has in hand, and the editor goes on.
    void DeviceTakesOne() { AppFixture::DeviceTakesOne(m_device); }

    bool Quitting() { return wxPendingDelete.Member(m_window); }

    // Quits from the menu, with the standard error of it.
    std::string Quit()
    {
        m_window = MainWindow();
        testing::internal::CaptureStderr();
        EXPECT_TRUE(MenuCommand(F::kIdQuit));
        return testing::internal::GetCapturedStderr();
    }

    MIDI::VirtualService::DeviceId m_device = 0;
    CMainFrame* m_window = nullptr;
};

TEST_F(QuitWaitTest, QuitWaitsUntilTheDeviceHasEveryUpload)
{
    Start();
    const Bytes one = OpenAndUpload("One");
    const Bytes two = OpenAndUpload("Two");
    ASSERT_EQ(m_midi->Sent(m_device), one); // the second waits its turn

    std::vector<wxString> shown;
    WhenModal([&](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Quitting");
        shown.push_back(Text(dialog, CQuitWaitDialog::kMessageName));
        EXPECT_EQ(Text(dialog, CQuitWaitDialog::kLeftOutName),
                  "Should you quit without waiting, the device would not get template \"Unknown - One\", template \"Unknown - Two\".");
        DeviceTakesOne();
        ASSERT_TRUE(dialog.IsModal());
        shown.push_back(Text(dialog, CQuitWaitDialog::kMessageName));
        auto* progress = dynamic_cast<wxGauge*>(dialog.FindWindow(CQuitWaitDialog::kProgressName));
        ASSERT_NE(progress, nullptr);
        EXPECT_EQ(progress->GetValue(), 1);
        EXPECT_EQ(progress->GetRange(), 2);
        EXPECT_EQ(Text(dialog, CQuitWaitDialog::kLeftOutName),
                  "Should you quit without waiting, the device would not get template \"Unknown - Two\".");
        DeviceTakesOne();
        EXPECT_FALSE(dialog.IsModal()); // over once the device has both
    });
    const std::string said = Quit();

    EXPECT_EQ(shown, (std::vector<wxString>{"Sending 2 templates to the device before quitting...",
                                            "Sending 1 template to the device before quitting..."}));
    EXPECT_TRUE(Quitting());
    EXPECT_EQ(m_midi->Sent(m_device), SysExBytes::Concat({one, two}));
    EXPECT_EQ(said, "");
    EXPECT_TRUE(m_messages.empty());
    EXPECT_TRUE(m_unattendedDialogs.empty());
}

TEST_F(QuitWaitTest, NothingUnderWayQuitsAtOnce)
{
    Start();
    OpenAndUpload("One");
    DeviceTakesOne();
    const std::string said = Quit();
    EXPECT_TRUE(Quitting());
    EXPECT_EQ(said, "");
    EXPECT_TRUE(m_unattendedDialogs.empty());
}

// Quit Without Waiting (false), and a device that stops taking messages
// (true; the wait's end then comes without a message box, which would keep
// the editor open): the rest is dropped, and one line says what the device
// did not get.
class QuitWaitEndedEarlyTest : public QuitWaitTest, public testing::WithParamInterface<bool>
{
};

TEST_P(QuitWaitEndedEarlyTest, DropsTheRestAndSaysWhatTheDeviceDidNotGet)
{
    const bool fails = GetParam();
    Start();
    if (fails)
        MIDIManager::SetSendTimeLimitForTesting(std::chrono::milliseconds(1500));
    const Bytes one = OpenAndUpload("One");
    OpenAndUpload("Two");

    WhenModal([&](wxDialog& dialog) {
        if (!fails)
        {
            DialogDriver::PressButton(dialog.FindWindow(CQuitWaitDialog::kQuitNowName), "Quit Without Waiting");
            return;
        }
        RunIdleUntil([&dialog] { return !dialog.IsModal(); }, "end of the wait once the device stopped taking messages");
    });
    const std::string said = Quit();

    EXPECT_TRUE(Quitting());
    EXPECT_EQ(said, std::string("Tessel Editor: ") +
                        (fails ? "quit as the device stopped taking messages" : "quit without waiting") +
                        "; the device did not get template \"Unknown - One\", template \"Unknown - Two\".\n");
    EXPECT_TRUE(m_messages.empty());
    EXPECT_TRUE(MIDIManager::GetSendsUnderWay().empty());
    // Nothing more goes out, even once the device would take it.
    m_midi->CompletePending(m_device);
    RunIdle(3);
    EXPECT_EQ(m_midi->Sent(m_device), one);
}

INSTANTIATE_TEST_SUITE_P(StoppedOrFailed, QuitWaitEndedEarlyTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "DeviceStopsTakingMessages" : "QuitWithoutWaiting";
                         });

// A template that arrives as the wait ends (a listen asked for behind the
// uploads starts once they are out) is asked about before the editor ends;
// Cancel keeps the editor open with it.
TEST_F(QuitWaitTest, ATemplateArrivingAsTheWaitEndsIsAskedAbout)
{
    Start();
    OpenAndUpload("One");
    ASSERT_TRUE(MenuCommand(F::kIdListen)); // starts once the upload is out
    ASSERT_TRUE(MIDIManager::IsListening());

    WhenModal([&](wxDialog& dialog) {
        m_midi->Inject(m_device, TemplateDumps::Named("Arrived"));
        DeviceTakesOne();
        RunIdle(2);
        EXPECT_FALSE(dialog.IsModal());
    });
    m_answer = [](const Message&) { return wxCANCEL; };
    const std::string said = Quit();

    EXPECT_EQ(MessageTexts(), std::vector<wxString>{"Save changes to template \"Unknown - Arrived\"?"});
    EXPECT_FALSE(Quitting());
    EXPECT_EQ(MainWindow()->GetCurrentTemplate()->GetName(), "Unknown - Arrived");
    EXPECT_EQ(said, "");
}

// The device sends a template while the editor waits to quit, for a listen
// that waits behind the upload: the wait ends in the upload's report, before
// any tick hands the template over. It is taken from the input and asked
// about all the same.
TEST_F(QuitWaitTest, ATemplateWaitingAtTheInputWhenTheWaitEndsIsAskedAbout)
{
    Start();
    OpenAndUpload("One");
    ASSERT_TRUE(MenuCommand(F::kIdListen));

    WhenModal([&](wxDialog& dialog) {
        m_midi->Inject(m_device, TemplateDumps::Named("Arrived"));
        ASSERT_TRUE(m_midi->WaitIdle());
        m_midi->CompletePending(m_device);
        RunIdle(1);
        EXPECT_FALSE(dialog.IsModal());
    });
    m_answer = [](const Message&) { return wxNO; };
    const std::string said = Quit();

    EXPECT_EQ(MessageTexts(), std::vector<wxString>{"Save changes to template \"Unknown - Arrived\"?"});
    EXPECT_TRUE(Quitting());
    EXPECT_EQ(said, "");
}

// Quit Without Waiting once the device has sent a template: it is asked
// about; Cancel keeps the editor open, and the status bar says what the
// device did not get, as the wait that said it has gone.
TEST_F(QuitWaitTest, QuitWithoutWaitingAsksAboutWhatTheDeviceSentAndStayingSaysWhatTheDeviceDidNotGet)
{
    Start();
    OpenAndUpload("One");
    ASSERT_TRUE(MenuCommand(F::kIdListen));

    WhenModal([&](wxDialog& dialog) {
        m_midi->Inject(m_device, TemplateDumps::Named("Arrived"));
        ASSERT_TRUE(m_midi->WaitIdle());
        DialogDriver::PressButton(dialog.FindWindow(CQuitWaitDialog::kQuitNowName), "Quit Without Waiting");
    });
    m_answer = [](const Message&) { return wxCANCEL; };
    const std::string said = Quit();

    EXPECT_EQ(MessageTexts(), std::vector<wxString>{"Save changes to template \"Unknown - Arrived\"?"});
    EXPECT_FALSE(Quitting());
    EXPECT_EQ(MainWindow()->GetCurrentTemplate()->GetName(), "Unknown - Arrived");
    EXPECT_EQ(StatusText(), "The device did not get template \"Unknown - One\"");
    // The listen ended with the template it took.
    EXPECT_FALSE(MIDIManager::IsListening());
    EXPECT_EQ(said, "");
}

// What the signal's line counts: a template the device sent for the window's
// listen, waiting behind an upload, is among the templates received and not
// saved, one still arriving is counted as such, and once it opens it is an
// open template not saved.
TEST_F(QuitWaitTest, ATemplateWaitingAtTheInputCountsAsReceivedAndNotSaved)
{
    const auto counts = [this] {
        const CMainFrame::CUnsaved unsaved = MainWindow()->CountUnsaved();
        return std::tuple(unsaved.open, unsaved.received, unsaved.arriving);
    };
    Start();
    OpenAndUpload("One");
    ASSERT_TRUE(MenuCommand(F::kIdListen));
    EXPECT_EQ(counts(), std::tuple(0, 0, false));
    const Bytes arrived = TemplateDumps::Named("Arrived");
    m_midi->Inject(m_device, SysExBytes::Slice(arrived, 0, 1000));
    ASSERT_TRUE(m_midi->WaitIdle());
    EXPECT_EQ(counts(), std::tuple(0, 0, true));
    m_midi->Inject(m_device, SysExBytes::Slice(arrived, 1000, arrived.size() - 1000));
    ASSERT_TRUE(m_midi->WaitIdle());
    RunIdle(2);
    EXPECT_EQ(counts(), std::tuple(0, 1, false));
    DeviceTakesOne();
    RunIdle(2);
    // Opened now, and still not saved.
    EXPECT_EQ(MainWindow()->GetCurrentTemplate()->GetName(), "Unknown - Arrived");
    EXPECT_EQ(counts(), std::tuple(1, 0, false));
}

// A template the device is still sending for the window's listen when the
// editor quits is waited for, and then asked about; so it is behind an
// upload, and the wait says it waits for both.
class QuitWaitForATemplateTest : public QuitWaitTest, public testing::WithParamInterface<bool>
{
};

TEST_P(QuitWaitForATemplateTest, IsWaitedForAndAskedAbout)
{
    const bool uploading = GetParam();
    Start();
    if (uploading)
        OpenAndUpload("One");
    ASSERT_TRUE(MenuCommand(F::kIdListen));
    const Bytes arrived = TemplateDumps::Named("Arrived");
    m_midi->Inject(m_device, SysExBytes::Slice(arrived, 0, 2000));
    ASSERT_TRUE(m_midi->WaitIdle());

    WhenModal([&](wxDialog& dialog) {
        EXPECT_EQ(Text(dialog, CQuitWaitDialog::kMessageName),
                  uploading ? "Sending 1 template to the device and receiving a template from it before quitting..."
                            : "Receiving a template from the device before quitting...");
        EXPECT_EQ(Text(dialog, CQuitWaitDialog::kLeftOutName),
                  uploading ? "Should you quit without waiting, the device would not get template \"Unknown - One\", "
                              "and the template the device is sending would be lost."
                            : "Should you quit without waiting, the template the device is sending would be lost.");
        m_midi->Inject(m_device, SysExBytes::Slice(arrived, 2000, arrived.size() - 2000));
        if (uploading)
            DeviceTakesOne();
        // The wait sees it come and ends by itself.
    });
    m_answer = [](const Message&) { return wxNO; };
    const std::string said = Quit();

    EXPECT_EQ(MessageTexts(), std::vector<wxString>{"Save changes to template \"Unknown - Arrived\"?"});
    EXPECT_TRUE(Quitting());
    EXPECT_EQ(said, "");
}

INSTANTIATE_TEST_SUITE_P(Alone, QuitWaitForATemplateTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "BehindAnUpload" : "Alone";
                         });

// The device stops part way through the template (the wait gives up on it
// once nothing more has come for a while), or the person quits without
// waiting: the editor ends, and one line says the template is lost.
class QuitWaitGivesUpATemplateTest : public QuitWaitTest, public testing::WithParamInterface<bool>
{
protected:
    void TearDown() override
    {
        CQuitWaitDialog::SetStallLimitForTesting(CQuitWaitDialog::kDefaultStallLimit);
        QuitWaitTest::TearDown();
    }
};

TEST_P(QuitWaitGivesUpATemplateTest, AndSaysItIsLost)
{
    const bool stalls = GetParam();
    CQuitWaitDialog::SetStallLimitForTesting(std::chrono::milliseconds(300));
    Start();
    ASSERT_TRUE(MenuCommand(F::kIdListen));
    m_midi->Inject(m_device, SysExBytes::Slice(TemplateDumps::Named("Arrived"), 0, 2000));
    ASSERT_TRUE(m_midi->WaitIdle());

    WhenModal([&](wxDialog& dialog) {
        if (!stalls)
            DialogDriver::PressButton(dialog.FindWindow(CQuitWaitDialog::kQuitNowName), "Quit Without Waiting");
    });
    const std::string said = Quit();

    EXPECT_TRUE(Quitting());
    const std::string why = stalls ? "quit as the device stopped sending" : "quit without waiting";
    EXPECT_EQ(said, "Tessel Editor: " + why + "; the template the device was sending is lost.\n");
    EXPECT_TRUE(m_messages.empty());
}

INSTANTIATE_TEST_SUITE_P(StalledOrStopped, QuitWaitGivesUpATemplateTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "TheDeviceStopsSending" : "QuitWithoutWaiting";
                         });

// Quitting with nothing of the window's on its way: a template the device
// began while nobody listened is not waited for.
TEST_F(QuitWaitTest, ATemplateNobodyListenedForIsNotWaitedFor)
{
    Start();
    m_midi->Inject(m_device, SysExBytes::Slice(TemplateDumps::Named("Unasked"), 0, 2000));
    ASSERT_TRUE(m_midi->WaitIdle());
    const std::string said = Quit();
    EXPECT_TRUE(Quitting());
    EXPECT_TRUE(m_unattendedDialogs.empty());
    EXPECT_EQ(said, "");
}

// A message whose window closed before it went out: its failure is said in
// the status bar; a success needs no word.
TEST_F(QuitWaitTest, AMessageOfAWindowThatClosedSaysItsFailureInTheStatusBar)
{
    Start();
    MIDIManager::SetSendTimeLimitForTesting(std::chrono::milliseconds(100));
    CGoneSender sender;
    const CSendLabel entry{"template", "templates", "bank entry 2"};
    for (const bool delivered : {true, false})
    {
        SCOPED_TRACE(delivered ? "delivered" : "not taken");
        MainWindow()->SetStatusText("before", 0);
        ASSERT_TRUE(MIDIManager::StartSending(SysExBytes::Message(4112, 2), &sender, entry));
        RunIdle(2);
        MIDIManager::ReleaseListeners(nullptr, &sender);
        if (delivered)
        {
            DeviceTakesOne();
        }
        else
        {
            RunIdleUntil([] { return MIDIManager::GetSendsUnderWay().empty(); }, "end of the send the device did not take");
            m_midi->CompletePending(m_device);
            RunIdle(2);
        }
        EXPECT_EQ(StatusText(), delivered ? "before" : "Bank entry 2 did not reach the device");
        EXPECT_TRUE(m_messages.empty());
    }
}

TEST(QuitWaitDialogText, CountsWhatIsLeftByKindAndNamesIt)
{
    const CSendLabel template1{"template", "templates", "template \"One\""};
    const CSendLabel entry{"template", "templates", "bank entry 3"};
    const CSendLabel patch{"patch", "patches", "patch 4"};
    const CSendLabel os{"operating-system message", "operating-system messages", "operating-system message 1 of 9"};
    struct Case
    {
        std::vector<CSendLabel> Left;
        wxString Sending;
        wxString Names;
    };
    const std::vector<Case> cases = {
        {{template1}, "Sending 1 template to the device before quitting...", "template \"One\""},
        {{template1, entry}, "Sending 2 templates to the device before quitting...", "template \"One\", bank entry 3"},
        {{patch, template1, patch}, "Sending 2 patches and 1 template to the device before quitting...",
         "patch 4, template \"One\", patch 4"},
        {{template1, patch, os}, "Sending 1 template, 1 patch and 1 operating-system message to the device before "
                                 "quitting...",
         "template \"One\", patch 4, operating-system message 1 of 9"},
        {{CSendLabel()}, "Sending 1 message to the device before quitting...", "a message"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(CQuitWaitDialog::DescribeSending(c.Left), c.Sending);
        EXPECT_EQ(CQuitWaitDialog::NameAll(c.Left), c.Names);
    }
    EXPECT_EQ(CQuitWaitDialog::NameAll({template1, entry, patch}, 2), "template \"One\", bank entry 3 and 1 more");
    EXPECT_EQ(CQuitWaitDialog::NameAll({template1, entry}, 2), "template \"One\", bank entry 3");
}
}
