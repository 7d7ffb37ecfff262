#include "tests/support/AppFixture.h"

#include "Common/app/DevicePanel.h"
#include "Common/app/EditorApp.h"
#include "Common/app/MainFrame.h"
#include "Common/model/EditorTemplate.h"
#include "Common/model/TemplateLocalData.h"
#include "midi/MIDIManager.h"
#include "midi/MIDIManagerTesting.h"
#include "midi/VirtualService.h"
#include "tests/Common/app/TemplateDumps.h"
#include "tests/support/SysExBytes.h"

#include <chrono>

#include <wx/dialog.h>
#include <wx/menu.h>

#include <functional>
#include <ostream>
#include <utility>

namespace
{
using F = CMainFrame;
using TemplateDumps::Bytes;

const wxString kDumpFailed = "Template dump failed!  Perhaps the USB connection to the Tessel was lost, or the "
                             "driver is in use by another application.\n\nClose all other MIDI applications and try "
                             "again.";

class MainWindowTransferTest : public AppFixture
{
protected:
    void Start()
    {
        m_device = StartEditor({"Tessel MIDI"}).front();
        ASSERT_GE(MIDIManager::GetInputIndex(), 0);
        ASSERT_GE(MIDIManager::GetOutputIndex(), 0);
    }

    // Runs idle passes until the MIDI service has delivered everything and
    // the manager has passed it on.
    void Deliver()
    {
        ASSERT_TRUE(m_midi->WaitIdle());
        RunIdle(3);
    }

public:
    CEditorTemplate* Current() { return MainWindow()->GetCurrentTemplate(); }
    void Command(int id) { ASSERT_TRUE(MenuCommand(id)); }
    void OpenBrokenFile() { MainWindow()->OpenTemplate(WriteFile("broken.syx", {0xF0, 0x01, 0xF7}).string(), true); }
    // The main window's status text, as another window sets it.
    void SetStatusText(const wxString& text) { MainWindow()->SetStatusText(text, 0); }

protected:
    CDevicePanel& Panel() { return *MainWindow()->GetDevicePanel(); }
    bool ListenChecked() { return MainWindow()->GetMenuBar()->FindItem(F::kIdListen)->IsChecked(); }
    wxString InputName() { return MIDIManager::GetDeviceName(MIDIManager::GetInputIndex()); }
    wxString OutputName() { return MIDIManager::GetDeviceName(MIDIManager::GetOutputIndex()); }

    MIDI::VirtualService::DeviceId m_device = 0;
};

TEST_F(MainWindowTransferTest, UploadSendsTheDumpAsASingleTemplate)
{
    Start();
    Bytes dump = TemplateDumps::Named("Upload");
    dump[TemplateDumps::kBankFlagOffset] = 0x01; // stored as an entry of a bank
    MainWindow()->OpenTemplate(WriteFile("bank.syx", dump).string(), true);

    ASSERT_TRUE(MenuCommand(F::kIdUpload));
    EXPECT_EQ(StatusText(), "Sending template to device: " + OutputName());
    EXPECT_TRUE(Panel().IsSendAnimationOn());
    EXPECT_TRUE(m_midi->Sent(m_device).empty()); // sent by the next MIDI tick

    Deliver();
    Bytes expected = dump;
    expected[TemplateDumps::kBankFlagOffset] = 0x00;
    EXPECT_EQ(m_midi->Sent(m_device), expected);
    EXPECT_EQ(StatusText(), "Template dump completed");
    EXPECT_FALSE(Panel().IsSendAnimationOn());
    EXPECT_TRUE(m_messages.empty());
}

// Two uploads in a row to a device that takes its time: the second waits
// its turn, both arrive, and each is said to be done only once the device
// has all of it.
TEST_F(MainWindowTransferTest, TwoUploadsToASlowDeviceBothArriveInTurn)
{
    Start();
    MainWindow()->OpenTemplate(WriteFile("one.syx", TemplateDumps::Named("One")).string(), true);
    const Bytes dump = Current()->ToSysEx().Bytes();
    m_midi->SetCompletion(m_device, MIDI::VirtualService::Completion::Manual);
    ASSERT_TRUE(MenuCommand(F::kIdUpload));
    Deliver();
    EXPECT_EQ(m_midi->Sent(m_device), dump);
    EXPECT_EQ(StatusText(), "Template dump in progress...");
    EXPECT_TRUE(Panel().IsSendAnimationOn());

    ASSERT_TRUE(MenuCommand(F::kIdUpload));
    Deliver();
    EXPECT_EQ(m_midi->Sent(m_device), dump); // the second waits
    EXPECT_TRUE(m_messages.empty());

    m_midi->CompletePending(m_device);
    Deliver();
    EXPECT_EQ(m_midi->Sent(m_device), SysExBytes::Concat({dump, dump}));
    EXPECT_EQ(StatusText(), "Template dump in progress...");
    m_midi->CompletePending(m_device);
    Deliver();
    EXPECT_EQ(StatusText(), "Template dump completed");
    EXPECT_FALSE(Panel().IsSendAnimationOn());
    EXPECT_TRUE(m_messages.empty());
}

// A device that goes while it takes an upload, or never takes it, makes the
// upload fail in bounded time.
class UploadNotTakenTest : public MainWindowTransferTest, public testing::WithParamInterface<bool>
{
};

TEST_P(UploadNotTakenTest, FailsInTime)
{
    const bool unplugged = GetParam();
    Start();
    MIDIManager::SetSendTimeLimitForTesting(std::chrono::milliseconds(200));
    MainWindow()->OpenTemplate(WriteFile("one.syx", TemplateDumps::Named("One")).string(), true);
    m_midi->SetCompletion(m_device, MIDI::VirtualService::Completion::Never);
    ASSERT_TRUE(MenuCommand(F::kIdUpload));
    Deliver();
    EXPECT_EQ(StatusText(), "Template dump in progress...");
    if (unplugged)
        m_midi->RemoveDevice(m_device);
    RunIdleUntil([this] { return !m_messages.empty(); }, "message of the failed upload");
    EXPECT_EQ(MessageTexts(), std::vector<wxString>{kDumpFailed});
    EXPECT_EQ(StatusText(), "Template dump failed!");
    EXPECT_FALSE(Panel().IsSendAnimationOn());
    m_midi->CompletePending(m_device);
}

INSTANTIATE_TEST_SUITE_P(TheDevice, UploadNotTakenTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "IsUnplugged" : "NeverTakesIt";
                         });

TEST_F(MainWindowTransferTest, ARefusedUploadStopsTheAnimationAndSaysWhy)
{
    StartEditor(); // no devices: no output
    MainWindow()->OpenTemplate(WriteFile("one.syx", TemplateDumps::Named("One")).string(), true);
    // The panel's send button works without the menu.
    MainWindow()->Upload();
    EXPECT_EQ(StatusText(), "Invalid output device");
    EXPECT_FALSE(Panel().IsSendAnimationOn());
    EXPECT_EQ(MessageTexts(), std::vector<wxString>{
                                  "The output MIDI device is no longer accessible!\n\nPlease ensure the device is "
                                  "turned on and plugged in correctly, then restart the editor"});
    // The device-lost message is shown once per run.
    MainWindow()->Upload();
    EXPECT_EQ(m_messages.size(), 1u);
}

TEST_F(MainWindowTransferTest, AReceivedDumpBecomesANewCurrentTemplate)
{
    Start();
    MainWindow()->OpenTemplate(WriteFile("one.syx", TemplateDumps::Named("One")).string(), true);
    ASSERT_TRUE(MenuCommand(F::kIdListen));
    EXPECT_EQ(StatusText(), "Listening for template dump from device: " + InputName());
    EXPECT_TRUE(ListenChecked());
    EXPECT_TRUE(Panel().IsReceiveAnimationOn());

    m_midi->InjectSplit(m_device, TemplateDumps::Named("Received"), 100);
    Deliver();
    ASSERT_EQ(MainWindow()->GetOpenTemplates().GetCount(), 2);
    EXPECT_EQ(Current(), MainWindow()->GetOpenTemplates().Get(0));
    EXPECT_EQ(Current()->GetLocals()->GetName(), "Received");
    EXPECT_FALSE(Current()->IsSaved());
    EXPECT_FALSE(Current()->HasFile());
    EXPECT_EQ(MainWindow()->GetTitle(), "Tessel Editor - Unknown - Received.syx*");
    EXPECT_EQ(StatusText(), "Template dump completed");
    EXPECT_TRUE(m_messages.empty());
    // One listen receives one template.
    EXPECT_FALSE(MIDIManager::IsListening());
    EXPECT_FALSE(ListenChecked());
    EXPECT_FALSE(Panel().IsReceiveAnimationOn());
    m_midi->Inject(m_device, TemplateDumps::Named("Another"));
    Deliver();
    EXPECT_EQ(MainWindow()->GetOpenTemplates().GetCount(), 2);
}

TEST_F(MainWindowTransferTest, ABadDumpIsReportedAndEndsTheListen)
{
    Start();
    // A dump cut short: its first 200 bytes and an end byte.
    Bytes truncated = TemplateDumps::Named("Cut");
    truncated.resize(200);
    truncated.push_back(0xF7);
    for (const Bytes& dump : {Bytes{0xF0, 0x00, 0x3E, 0x71, 0x02, 0x03, 0x01, 0x02, 0xF7}, truncated})
    {
        m_messages.clear();
        ASSERT_TRUE(MenuCommand(F::kIdListen));
        m_midi->Inject(m_device, dump);
        Deliver();
        EXPECT_EQ(MessageTexts(),
                  std::vector<wxString>{"The dump received was not a valid template.\n\nEither the dump came from "
                                        "another device, was corrupted, or you started listening in the middle of "
                                        "the dump."});
        EXPECT_EQ(StatusText(), "The dump received was not a valid template");
        EXPECT_EQ(MainWindow()->GetOpenTemplates().GetCount(), 0);
        EXPECT_FALSE(MIDIManager::IsListening());
        EXPECT_FALSE(ListenChecked());
    }
}

TEST_F(MainWindowTransferTest, SysExWhileNotListeningIsIgnored)
{
    Start();
    m_midi->InjectSplit(m_device, TemplateDumps::Named("Unasked"), 64);
    Deliver();
    EXPECT_EQ(MainWindow()->GetOpenTemplates().GetCount(), 0);
    EXPECT_TRUE(m_messages.empty());

    // Nor does a dump that came before the listen count.
    ASSERT_TRUE(MenuCommand(F::kIdListen));
    Deliver();
    EXPECT_EQ(MainWindow()->GetOpenTemplates().GetCount(), 0);
    EXPECT_TRUE(MIDIManager::IsListening());
}

TEST_F(MainWindowTransferTest, ListenAgainStopsListening)
{
    Start();
    ASSERT_TRUE(MenuCommand(F::kIdListen));
    ASSERT_TRUE(MenuCommand(F::kIdListen));
    EXPECT_EQ(StatusText(), "Stopped listening for template dumps");
    EXPECT_FALSE(MIDIManager::IsListening());
    EXPECT_FALSE(ListenChecked());
    EXPECT_FALSE(Panel().IsReceiveAnimationOn());
}

TEST_F(MainWindowTransferTest, UploadWhileListeningStopsTheListenSilently)
{
    Start();
    MainWindow()->OpenTemplate(WriteFile("one.syx", TemplateDumps::Named("One")).string(), true);
    ASSERT_TRUE(MenuCommand(F::kIdListen));
    ASSERT_TRUE(MenuCommand(F::kIdUpload));
    EXPECT_EQ(StatusText(), "Sending template to device: " + OutputName());
    EXPECT_FALSE(MIDIManager::IsListening());
    EXPECT_FALSE(ListenChecked());
    EXPECT_FALSE(Panel().IsReceiveAnimationOn());
    EXPECT_TRUE(Panel().IsSendAnimationOn());
}

// Listen right after Upload, before the next tick: the template still
// goes out, and the listen runs after it.
TEST_F(MainWindowTransferTest, AListenRightAfterAnUploadLetsTheTemplateGoOutFirst)
{
    Start();
    const Bytes dump = TemplateDumps::Named("Upload");
    MainWindow()->OpenTemplate(WriteFile("one.syx", dump).string(), true);
    ASSERT_TRUE(MenuCommand(F::kIdUpload));
    ASSERT_TRUE(MenuCommand(F::kIdListen));
    EXPECT_TRUE(ListenChecked());

    Deliver();
    EXPECT_EQ(m_midi->Sent(m_device), dump);
    EXPECT_TRUE(MIDIManager::IsListening());
    EXPECT_TRUE(ListenChecked());
    m_midi->Inject(m_device, TemplateDumps::Named("Back"));
    Deliver();
    EXPECT_EQ(MainWindow()->GetOpenTemplates().GetCount(), 2);
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(MainWindowTransferTest, ListenWithoutAnInputSaysWhy)
{
    StartEditor();
    MainWindow()->Listen();
    EXPECT_EQ(StatusText(), "Invalid input device");
    EXPECT_FALSE(ListenChecked());
    EXPECT_EQ(MessageTexts(), std::vector<wxString>{
                                  "The input MIDI device is no longer accessible!\n\nPlease ensure the device is "
                                  "turned on and plugged in correctly, then restart the editor"});
}

TEST_F(MainWindowTransferTest, ShortMessagesFillTheStatusFields)
{
    Start();
    struct Case
    {
        Bytes Message;
        std::vector<wxString> Fields; // 1 to 4: kind, channel, data 1, data 2
    };
    const Case cases[] = {
        {{0x90, 0x3C, 0x64}, {"Note on", "Channel: 1", "Note: 60", "Velocity: 100"}},
        {{0xB5, 0x07, 0x7F}, {"CC", "Channel: 6", "CC#: 7", "Value: 127"}},
        // A program change has one data byte, shown in hexadecimal.
        {{0xCA, 0x1F}, {"Prog. Change", "Channel: 11", "Data 1: 1F", ""}},
    };
    for (const Case& c : cases)
    {
        m_midi->Inject(m_device, c.Message);
        Deliver();
        EXPECT_EQ(StatusText(0), "Received MIDI message");
        const std::vector<wxString> fields{StatusText(1), StatusText(2), StatusText(3), StatusText(4)};
        EXPECT_EQ(fields, c.Fields) << std::hex << int(c.Message[0]);
    }
}

TEST_F(MainWindowTransferTest, TheDeviceDialogSaysItEndedTheListen)
{
    Start();
    MainWindow()->OpenTemplate(WriteFile("one.syx", TemplateDumps::Named("One")).string(), true);
    for (const int button : {wxID_OK, wxID_CANCEL})
    {
        SCOPED_TRACE(button == wxID_OK ? "OK" : "Cancel");
        ASSERT_TRUE(MenuCommand(F::kIdListen));
        ASSERT_TRUE(MIDIManager::IsListening());
        WhenModal([button](wxDialog& dialog) { dialog.EndModal(button == wxID_OK ? 0 : -1); });
        ASSERT_TRUE(MenuCommand(F::kIdSelectDevices));
        EXPECT_FALSE(MIDIManager::IsListening());
        EXPECT_FALSE(ListenChecked());
        EXPECT_EQ(StatusText(), "Stopped listening for template dumps");
    }
    // Without a listen there is nothing to say.
    SetStatusText("Opened template: one.syx");
    WhenModal([](wxDialog& dialog) { dialog.EndModal(-1); });
    ASSERT_TRUE(MenuCommand(F::kIdSelectDevices));
    EXPECT_EQ(StatusText(), "Opened template: one.syx");
}

// A received template waits for a question to end; when it opens, the
// status bar says so, whatever the question left there.
struct HeldCase
{
    const char* Name;
    // Asks something; the template arrives meanwhile.
    std::function<void(MainWindowTransferTest&)> Ask;
    // What the status bar said when the question ended.
    const char* StatusAfterQuestion;
};

void PrintTo(const HeldCase& c, std::ostream* out)
{
    *out << c.Name;
}

class HeldTemplateStatusTest : public MainWindowTransferTest, public testing::WithParamInterface<HeldCase>
{
};

const HeldCase kHeldCases[] = {
    {"OpenCancelled", [](MainWindowTransferTest& t) { t.Command(F::kIdOpen); }, "Open cancelled"},
    {"SaveCanceled",
     [](MainWindowTransferTest& t) {
         t.Command(F::kIdNew);
         t.Command(F::kIdSave);
     },
     "Save canceled"},
    {"AnUnreadableFile", [](MainWindowTransferTest& t) { t.OpenBrokenFile(); },
     "Unable to open template: "},
};

TEST_P(HeldTemplateStatusTest, AHeldTemplateSaysItOpenedWhenItOpens)
{
    Start();
    MainWindow()->OpenTemplate(WriteFile("one.syx", TemplateDumps::Named("One")).string(), true);
    ASSERT_TRUE(MenuCommand(F::kIdListen));
    // The template comes while the chooser or message box is open.
    const auto receive = [this] {
        m_midi->Inject(m_device, TemplateDumps::Named("Received"));
        Deliver();
        EXPECT_EQ(StatusText(), "Template dump completed - it opens once this dialog is closed");
    };
    m_whileFileDialog = [receive](const CFileDialogRequest&) { receive(); };
    m_answer = [receive, first = true](const Message&) mutable {
        if (std::exchange(first, false))
            receive();
        return wxOK;
    };
    GetParam().Ask(*this);
    EXPECT_TRUE(StatusText().StartsWith(GetParam().StatusAfterQuestion)) << StatusText();
    RunIdle(2);
    ASSERT_EQ(Current()->GetLocals()->GetName(), "Received");
    EXPECT_EQ(StatusText(), "Template dump completed");
}

INSTANTIATE_TEST_SUITE_P(Questions, HeldTemplateStatusTest, testing::ValuesIn(kHeldCases),
                         [](const testing::TestParamInfo<HeldCase>& info) { return std::string(info.param.Name); });
} // namespace

namespace
{
// A menu of the menu bar opens or closes, as the toolkit tells the window.
void MenuBarMenu(CMainFrame& window, const wxString& title, bool open)
{
    wxMenuBar* bar = window.GetMenuBar();
    wxMenu* menu = bar->GetMenu(static_cast<size_t>(bar->FindMenu(title)));
    wxMenuEvent event(open ? wxEVT_MENU_OPEN : wxEVT_MENU_CLOSE, 0, menu);
    event.SetEventObject(menu);
    window.ProcessWindowEvent(event);
}
} // namespace

TEST_F(MainWindowTransferTest, WhyAHeldTemplateWaitsStaysInSightOverPassingTexts)
{
    Start();
    MainWindow()->OpenTemplate(WriteFile("one.syx", TemplateDumps::Named("One")).string(), true);
    ASSERT_TRUE(MenuCommand(F::kIdListen));
    MenuBarMenu(*MainWindow(), "Help", true);
    m_midi->Inject(m_device, TemplateDumps::Named("Received"));
    Deliver();
    const wxString held = "Template dump completed - it opens once the menu is closed";
    ASSERT_EQ(StatusText(), held);

    // A knob moved on the device, and a control chosen on the picture.
    m_midi->Inject(m_device, {0xB0, 0x07, 0x64});
    Deliver();
    EXPECT_EQ(StatusText(), held);
    EXPECT_EQ(MainWindow()->GetStatusBar()->GetStatusText(1), "CC");
    EXPECT_EQ(MainWindow()->GetStatusBar()->GetStatusText(4), "Value: 100");
    Panel().SelectControlByID(0, true);
    EXPECT_EQ(StatusText(), held);

    MenuBarMenu(*MainWindow(), "Help", false);
    RunIdle(2);
    ASSERT_EQ(Current()->GetLocals()->GetName(), "Received");
    EXPECT_EQ(StatusText(), "Template dump completed");
    // Once it has opened, passing texts show again.
    Panel().SelectControlByID(1, true);
    EXPECT_NE(StatusText(), "Template dump completed");
}
