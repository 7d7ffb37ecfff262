#include "Common/app/EditorApp.h"
#include "Common/app/MainFrame.h"
#include "Common/app/Preferences.h"
#include "Common/crashreport/CrashReporter.h"
#include "Common/crashreport/MyDialog.h"
#include "Common/model/EditorTemplate.h"
#include "midi/MIDIManager.h"
#include "tests/Common/crashreport/core/ListeningSocket.h"
#include "tests/Common/crashreport/core/LoopbackMailSettings.h"
#include "tests/Common/crashreport/gui/SMTPPeer.h"
#include "tests/support/AppFixture.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/DumpEdits.h"
#include "tests/support/KalvoDumpBytes.h"
#include "tests/support/SarnixDumpBytes.h"

#include <atomic>
#include <fstream>
#include <thread>

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

namespace
{
using namespace std::chrono_literals;
using DialogDriver::Press;
using SarnixDumpBytes::Bytes;
using SarnixDumpBytes::FactoryDump;

class ProblemReport : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        StartEditor();
        m_messages.clear();
    }

    std::filesystem::path StateFile(const std::string& name)
    {
        const std::filesystem::path folder = m_home / ".local" / "state" / "Tessel Editor";
        std::filesystem::create_directories(folder);
        const std::filesystem::path path = folder / name;
        std::ofstream(path) << "crash text\n";
        return path;
    }

    static wxString Label(wxDialog& dialog, const char* name)
    {
        return XRCCTRL(dialog, name, wxStaticText)->GetLabelText();
    }

    std::filesystem::path DataErrorFile() const
    {
        return m_home / ".local" / "state" / "Tessel Editor" / "Tessel EditorSyxDiff.bin";
    }

    // Reports go to the peer.
    static void MailTo(const CSMTPPeer& peer)
    {
        CPreferenceValues& prefs = Preferences();
        prefs.MailHost = "127.0.0.1";
        prefs.MailPort = peer.Port();
    }

    // The next report offered is not sent; its first text goes to first.
    void DeclineReport(wxString& first)
    {
        WhenModal([&first](wxDialog& dialog) {
            first = Label(dialog, "First_Text");
            Press(dialog, wxID_CANCEL);
        });
    }

    // Runs the report of the file; the dialog, once up, is handed to act.
    int Report(const CMailSettings& settings, const std::filesystem::path& file, const wxString& message,
               std::function<void(wxDialog&)> act)
    {
        WhenModal(std::move(act));
        return ReportProblem(&App(), settings, file.string(), message, "Crash", nullptr);
    }

    // The dialog's loop runs on, as it does while the user looks at it,
    // until the status line no longer says that the report is being sent;
    // what it says then.
    static wxString StatusAfterSending(wxDialog& dialog, std::chrono::milliseconds limit = 20s)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (Label(dialog, "Report_Status") == "Sending report..." && std::chrono::steady_clock::now() < end)
        {
            wxYield();
            wxMilliSleep(1);
        }
        return Label(dialog, "Report_Status");
    }
};

TEST_F(ProblemReport, TheTextsNameTheEditorAndItsMaker)
{
    MyDialog dialog;
    ASSERT_TRUE(dialog.Create(nullptr, wxID_ANY, &App(), LoopbackMailSettings(25), "/nowhere", "", "Crash"));
    EXPECT_EQ(dialog.GetTitle(), "Tessel Editor");
    EXPECT_EQ(Label(dialog, "First_Text"),
              "Tessel Editor has encountered a problem and needs to close.\nWe are very sorry for the inconvenience");
    EXPECT_EQ(Label(dialog, "Second_Text"), "Please tell Brelmark about this problem.");
    EXPECT_EQ(Label(dialog, "Third_Text"),
              "We have created an error report which will help us to improve Tessel Editor. \n"
              "We will treat this report as confidential and anonymous. \n"
              "No personal data will be transmitted other than what you provide us.");
    EXPECT_EQ(dialog.FindWindow(wxID_OK)->GetLabel(), "&Send");
    EXPECT_EQ(dialog.FindWindow(wxID_CANCEL)->GetLabel(), "&Don't send");

    MyDialog withMessage;
    ASSERT_TRUE(withMessage.Create(nullptr, wxID_ANY, &App(), LoopbackMailSettings(25), "/nowhere",
                                   "AppName cannot read \"x\" & more", "Data Error"));
    EXPECT_EQ(Label(withMessage, "First_Text"), "Tessel Editor cannot read \"x\" & more");
}

TEST_F(ProblemReport, TheAddressFieldTakesNoLineBreakNoAngleBracketAndNoMoreThan254Characters)
{
    MyDialog dialog;
    ASSERT_TRUE(dialog.Create(nullptr, wxID_ANY, &App(), LoopbackMailSettings(25), "/nowhere", "", "Crash"));
    wxTextCtrl* address = XRCCTRL(dialog, "Email_Address", wxTextCtrl);
    address->SetValue("<some\r\none@home.example>");
    EXPECT_EQ(address->GetValue(), "someone@home.example");
    EXPECT_GE(m_beeps, 1);
    address->Clear();
    for (int i = 0; i < 300; ++i)
        address->AppendText("a");
    EXPECT_EQ(address->GetValue(), wxString('a', 254));
}

TEST_F(ProblemReport, ASentReportDeletesOurFileButNoOther)
{
    CSMTPPeer peer;
    ASSERT_NE(peer.Port(), 0);
    const std::filesystem::path ours = StateFile("TesselEditor.crash.log");
    const std::filesystem::path other = WriteFile("system.log", {'l', 'o', 'g'});
    for (const auto& [file, kept] : {std::pair{ours, false}, std::pair{other, true}})
    {
        wxString status;
        wxString close;
        bool gone = false;
        const int result = Report(LoopbackMailSettings(peer.Port()), file, "", [&](wxDialog& dialog) {
            XRCCTRL(dialog, "Email_Address", wxTextCtrl)->ChangeValue(" someone@home.example ");
            XRCCTRL(dialog, "Problem_Description", wxTextCtrl)->ChangeValue("It stopped.");
            Press(dialog, wxID_OK);
            status = StatusAfterSending(dialog);
            // The dialog stays for the user to read that it went.
            EXPECT_TRUE(dialog.IsModal());
            EXPECT_FALSE(dialog.FindWindow(wxID_OK)->IsEnabled());
            close = dialog.FindWindow(wxID_CANCEL)->GetLabel();
            gone = !std::filesystem::exists(file);
            Press(dialog, wxID_CANCEL);
        });
        EXPECT_EQ(result, kReportSent);
        EXPECT_EQ(status, "Report submitted.");
        EXPECT_EQ(close, "&Close");
        EXPECT_EQ(gone, !kept) << file;
        EXPECT_EQ(std::filesystem::exists(file), kept) << file;
    }
    const std::string heard = peer.Heard();
    EXPECT_NE(heard.find("Reply-To: <someone@home.example>\r\n"), std::string::npos);
    EXPECT_NE(heard.find("Subject: Tessel Editor Crash Report\r\n"), std::string::npos);
    EXPECT_NE(heard.find("\r\nIt stopped.\r\n"), std::string::npos);
    // Each report: the reachability check, then the send.
    EXPECT_EQ(peer.Connections(), 4);
}

TEST_F(ProblemReport, AFailedOrDeclinedReportKeepsTheFile)
{
    CListeningSocket silent;
    CSMTPPeer refusing("554 no service here\r\n");
    ASSERT_NE(silent.Port(), 0);
    ASSERT_NE(refusing.Port(), 0);
    const std::filesystem::path file = StateFile("TesselEditor.crash.log");
    for (const int port : {silent.Port(), refusing.Port()})
    {
        CMailSettings settings = LoopbackMailSettings(port);
        settings.ReplyTimeLimit = 300ms;
        wxString status;
        wxString statusAfterRetry;
        EXPECT_EQ(Report(settings, file, "",
                         [&](wxDialog& dialog) {
                             Press(dialog, wxID_OK);
                             status = StatusAfterSending(dialog);
                             // The failure shows until the user acts on it:
                             // send again, or not.
                             EXPECT_TRUE(dialog.IsModal());
                             EXPECT_EQ(dialog.FindWindow(wxID_CANCEL)->GetLabel(), "&Don't send");
                             Press(dialog, wxID_OK);
                             statusAfterRetry = StatusAfterSending(dialog);
                             Press(dialog, wxID_CANCEL);
                         }),
                  kReportNotSent);
        EXPECT_EQ(status, "Report submission failed.");
        EXPECT_EQ(statusAfterRetry, "Report submission failed.");
        EXPECT_TRUE(std::filesystem::exists(file));
    }
    // After a bad greeting nothing more is said: the check, and two sends.
    EXPECT_EQ(refusing.Connections(), 3);
    EXPECT_EQ(refusing.Heard(), "");

    EXPECT_EQ(Report(LoopbackMailSettings(refusing.Port()), file, "",
                     [&](wxDialog& dialog) { Press(dialog, wxID_CANCEL); }),
              kReportNotSent);
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(ProblemReport, WhileAHostThatNeverAnswersIsWaitedForTheDialogAnswersAndDontSendStopsTheSend)
{
    CListeningSocket silent;
    ASSERT_NE(silent.Port(), 0);
    const std::filesystem::path file = StateFile("TesselEditor.crash.log");
    CMailSettings settings = LoopbackMailSettings(silent.Port());
    settings.ReplyTimeLimit = 60s;
    wxString status;
    bool sendEnabled = true;
    bool dontSendEnabled = false;
    std::chrono::steady_clock::duration stopping{};
    const int result = Report(settings, file, "", [&](wxDialog& dialog) {
        Press(dialog, wxID_OK);
        // Events go on being handled: the status shows and the dialog can
        // be told to stop.
        for (int i = 0; i < 20; ++i)
        {
            wxYield();
            wxMilliSleep(10);
        }
        status = Label(dialog, "Report_Status");
        sendEnabled = dialog.FindWindow(wxID_OK)->IsEnabled();
        dontSendEnabled = dialog.FindWindow(wxID_CANCEL)->IsEnabled();
        const auto start = std::chrono::steady_clock::now();
        Press(dialog, wxID_CANCEL);
        stopping = std::chrono::steady_clock::now() - start;
    });
    EXPECT_EQ(result, kReportNotSent);
    EXPECT_EQ(status, "Sending report...");
    EXPECT_FALSE(sendEnabled);
    EXPECT_TRUE(dontSendEnabled);
    EXPECT_LT(stopping, 5s);
    EXPECT_TRUE(std::filesystem::exists(file));
}

// The mail host has the report and is slow to say goodbye when the person
// presses "Don't send": the report went, so it counts as sent, our file
// goes, and it is not offered again.
TEST_F(ProblemReport, DontSendOnceTheHostHasTheReportCountsAsSent)
{
    CSMTPPeer slowToSayGoodbye("220 peer ready\r\n", CSMTPPeer::eQuit::Unanswered);
    ASSERT_NE(slowToSayGoodbye.Port(), 0);
    const std::filesystem::path file = StateFile("TesselEditor.crash.log");
    bool heardQuit = false;
    const int result = Report(LoopbackMailSettings(slowToSayGoodbye.Port()), file, "", [&](wxDialog& dialog) {
        Press(dialog, wxID_OK);
        const auto end = std::chrono::steady_clock::now() + 20s;
        while (!slowToSayGoodbye.HeardQuit() && std::chrono::steady_clock::now() < end)
        {
            wxYield();
            wxMilliSleep(1);
        }
        heardQuit = slowToSayGoodbye.HeardQuit();
        Press(dialog, wxID_CANCEL);
    });
    ASSERT_TRUE(heardQuit);
    EXPECT_EQ(result, kReportSent);
    EXPECT_FALSE(std::filesystem::exists(file));
}

// The ways a person ends the dialog while a send runs.
enum class eEnding
{
    DontSend,
    CloseBox,
    Escape,
};

struct EndingCase
{
    const char* Name;
    eEnding Ending;
    // The first send fails, and the report is sent again.
    bool SentAgain;
};

void PrintTo(const EndingCase& c, std::ostream* out)
{
    *out << c.Name;
}

class ReportEnding : public ProblemReport, public testing::WithParamInterface<EndingCase>
{
protected:
    void TearDown() override
    {
        CReportSender::SetMailer(nullptr);
        ProblemReport::TearDown();
    }

    static void End(wxDialog& dialog, eEnding ending)
    {
        switch (ending)
        {
        case eEnding::DontSend:
            Press(dialog, wxID_CANCEL);
            break;
        case eEnding::CloseBox:
            dialog.Close();
            break;
        case eEnding::Escape:
        {
            wxKeyEvent key(wxEVT_CHAR_HOOK);
            key.m_keyCode = WXK_ESCAPE;
            key.SetEventObject(&dialog);
            dialog.ProcessWindowEvent(key);
            break;
        }
        }
    }
};

// The mail host takes the report at the very moment the person ends the
// dialog, before the dialog has heard how the send ended: what happened
// counts. A send that is stopped before it went ends as not sent.
TEST_P(ReportEnding, TheOutcomeThatHappenedCounts)
{
    const EndingCase& c = GetParam();
    CListeningSocket host;
    ASSERT_NE(host.Port(), 0);
    for (const bool went : {true, false})
    {
        SCOPED_TRACE(went ? "taken as the dialog ended" : "stopped");
        const std::filesystem::path file = StateFile("TesselEditor.crash.log");
        std::atomic<int> sends{0};
        std::atomic<bool> sending{false};
        CReportSender::SetMailer([&](const CMailSettings&, const CReportRequest&, const std::atomic<bool>* cancel) {
            if (++sends == 1 && c.SentAgain)
                return false;
            sending = true;
            while (!cancel->load())
                std::this_thread::sleep_for(1ms);
            return went;
        });
        wxString failed;
        const int result = Report(LoopbackMailSettings(host.Port()), file, "", [&](wxDialog& dialog) {
            Press(dialog, wxID_OK);
            if (c.SentAgain)
            {
                failed = StatusAfterSending(dialog);
                Press(dialog, wxID_OK);
            }
            // The send is under way and has told the dialog nothing.
            while (!sending)
                std::this_thread::sleep_for(1ms);
            End(dialog, c.Ending);
        });
        EXPECT_EQ(result, went ? kReportSent : kReportNotSent);
        EXPECT_EQ(std::filesystem::exists(file), !went);
        EXPECT_EQ(sends, c.SentAgain ? 2 : 1);
        EXPECT_EQ(failed, c.SentAgain ? "Report submission failed." : "");
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, ReportEnding,
                         testing::Values(EndingCase{"DontSend", eEnding::DontSend, false},
                                         EndingCase{"CloseBox", eEnding::CloseBox, false},
                                         EndingCase{"Escape", eEnding::Escape, false},
                                         EndingCase{"DontSendAfterSendingAgain", eEnding::DontSend, true}),
                         [](const testing::TestParamInfo<EndingCase>& info) { return info.param.Name; });

TEST_F(ProblemReport, NoDialogWhenTheMailHostCannotBeReached)
{
    int closedPort = 0;
    {
        CListeningSocket gone;
        closedPort = gone.Port();
    }
    const std::filesystem::path file = StateFile("TesselEditor.crash.log");
    EXPECT_EQ(ReportProblem(&App(), LoopbackMailSettings(closedPort), file.string(), "", "Crash", nullptr),
              kReportNotSent);
    // A report dialog would have come and gone unanswered.
    EXPECT_TRUE(m_unattendedDialogs.empty());
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(ProblemReport, OnlyFilesOfTheStateFolderAreOurs)
{
    const std::filesystem::path ours = StateFile("TesselEditor.crash.log");
    EXPECT_TRUE(IsOwnReportFile(ours.string()));
    EXPECT_TRUE(IsOwnReportFile(GetCrashFilePath()));
    EXPECT_FALSE(IsOwnReportFile((m_home / "TesselEditor.crash.log").string()));
    EXPECT_FALSE(IsOwnReportFile((ours.parent_path() / ".." / "TesselEditor.crash.log").string()));
    EXPECT_FALSE(IsOwnReportFile(""));
}

Bytes DumpWithDataErrors()
{
    Bytes dump = FactoryDump();
    dump[110] = 0x02;
    return dump;
}

TEST_F(ProblemReport, DataErrorsAreOfferedOnlyWhenTheUserAllows)
{
    CSMTPPeer peer;
    ASSERT_NE(peer.Port(), 0);
    MailTo(peer);
    CPreferenceValues& prefs = Preferences();

    prefs.SendErrorsHome = 0;
    MainWindow()->OpenTemplate(WriteFile("first.syx", DumpWithDataErrors()).string(), true);
    EXPECT_EQ(peer.Connections(), 0);

    prefs.SendErrorsHome = 1;
    wxString first;
    DeclineReport(first);
    MainWindow()->OpenTemplate(WriteFile("second.syx", DumpWithDataErrors()).string(), true);
    EXPECT_TRUE(first.StartsWith("This template contains settings which cannot be processed properly.")) << first;
    EXPECT_EQ(peer.Connections(), 1);
    EXPECT_TRUE(std::filesystem::exists(DataErrorFile()));
}

// A byte of 80h-FFh that the reader cleared as it came in is a data error,
// offered on every road a template comes in by: a file opened, read again
// for an import or on revert, a file of an older model, a received dump.
// The file offered holds the byte's bits.
TEST_F(ProblemReport, AByteClearedAsItCameInIsOfferedOnEveryRoad)
{
    CSMTPPeer peer;
    ASSERT_NE(peer.Port(), 0);
    MailTo(peer);
    CPreferenceValues& prefs = Preferences();
    prefs.SendErrorsHome = 1;
    prefs.ShowOldOSDialog = 0;

    const std::size_t name = SarnixDumpBytes::kSettings + 2;
    Bytes stray = FactoryDump();
    stray[name] = 0x93;
    Bytes kalvo = KalvoDumpBytes::FactoryDump();
    kalvo[KalvoDumpBytes::kSettings + 1] = 0x93;
    const auto revertPath = WriteFile("revert.syx", FactoryDump());
    const struct
    {
        const char* Road;
        std::size_t Offset;
        std::function<void()> Act;
    } roads[] = {
        {"opened", name, [&] { MainWindow()->OpenTemplate(WriteFile("opened.syx", stray).string(), true); }},
        {"read for an import", name,
         [&] { MainWindow()->OpenTemplate(WriteFile("import.syx", stray).string(), false); }},
        {"reverted", name,
         [&] {
             MainWindow()->GetCurrentTemplate()->SetSaved(false);
             WriteFile("revert.syx", stray);
             m_answer = [](const Message&) { return wxYES; };
             MainWindow()->OpenTemplate(revertPath.string(), true);
             m_answer = nullptr;
         }},
        {"converted", KalvoDumpBytes::kSettings + 1,
         [&] { MainWindow()->OpenTemplate(WriteFile("kalvo.syx", kalvo).string(), true); }},
        {"received", name,
         [&] {
             static_cast<ISysExListener&>(*MainWindow()).OnCompleteSysEx(DumpEdits::ReadStream(stray));
         }},
    };
    for (const auto& road : roads)
    {
        SCOPED_TRACE(road.Road);
        if (std::string(road.Road) == "reverted")
            MainWindow()->OpenTemplate(revertPath.string(), true);
        const int before = peer.Connections();
        wxString first;
        DeclineReport(first);
        road.Act();
        EXPECT_TRUE(first.StartsWith("This template contains settings which cannot be processed properly.")) << first;
        EXPECT_EQ(peer.Connections(), before + 1);
        std::ifstream in(DataErrorFile(), std::ios::binary);
        const Bytes errors{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ASSERT_GT(errors.size(), road.Offset);
        EXPECT_EQ(errors[road.Offset] & 0x80, 0x80);
        EXPECT_FALSE(MainWindow()->GetCurrentTemplate()->IsSaved());
    }
}
}
