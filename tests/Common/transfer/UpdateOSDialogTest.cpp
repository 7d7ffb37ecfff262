#include "tests/support/AppFixture.h"

#include "Common/app/DevicePanel.h"
#include "Common/app/EditorApp.h"
#include "Common/app/MainFrame.h"
#include "Common/app/Preferences.h"
#include "Common/model/EditorTemplate.h"
#include "Common/transfer/SendPause.h"
#include "Common/transfer/UpdateOSDialog.h"
#include "midi/MIDIManager.h"
#include "midi/VirtualService.h"
#include "tests/support/BankBytes.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/SysExBytes.h"
#include "tests/support/TestProductApp.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/checkbox.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

namespace
{
using Bytes = std::vector<unsigned char>;

// One message of an operating-system image: marker at byte 7, the version
// in bytes 9 and 10 of the first.
Bytes ImageMessage(unsigned char marker, unsigned char version1, unsigned char version2, std::size_t length = 64)
{
    Bytes message = SysExBytes::Message(length, 0x20);
    message[7] = marker;
    message[9] = version1;
    message[10] = version2;
    return message;
}

// A template dump from a device running version1.version2.
Bytes DumpFromDevice(unsigned char version1, unsigned char version2)
{
    Bytes dump = BankBytes::EntryDump(0, "From device", false);
    dump[9] = version1;
    dump[10] = version2;
    return dump;
}

const wxString kUnknownQuestion =
    "You have not established the current OS version on your unit,\nand it may be a later version than the one you "
    "are about to upload.\n\nDo you wish to upload the selected OS anyway?";
const wxString kOlderQuestion =
    "The version of the operating system you are about to upload is older than the one currently installed on the "
    "unit.\n\nDo you still want to upload it?";
const wxString kCompleted =
    "OS update completed!\n\nPlease click \"OK\" and exit the program before switching the hardware back on.";

class UpdateOSDialogTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        TestProduct().UpdateOS = true;
        TestProduct().MinimumOSVersion = COSVersion(0x11, 0x05);
        SetSendPauseHandler([this](int ms) {
            m_pauses.push_back(ms);
            m_gaugeAtPauses.push_back(Control<wxGauge>("ID_GAUGE")->GetValue());
            m_bytesAtPauses.push_back(m_midi->Sent(m_tessel).size());
        });
    }

    void TearDown() override
    {
        m_owned.reset();
        SetSendPauseHandler(nullptr);
        TestProduct().UpdateOS = false;
        TestProduct().MinimumOSVersion = COSVersion();
        AppFixture::TearDown();
    }

    void Start(bool withDevice = true)
    {
        const std::vector<int> ids = StartEditor(withDevice ? std::vector<std::string>{"Tessel"}
                                                            : std::vector<std::string>{});
        if (!ids.empty())
            m_tessel = ids.front();
    }

    CUpdateOSDialog& Open()
    {
        // The one before gives its listen back first.
        m_owned.reset();
        m_owned = std::make_unique<CUpdateOSDialog>(MainWindow(), 10020, "Update device OS");
        m_dialog = m_owned.get();
        return *m_dialog;
    }

    template <typename T = wxWindow>
    T* Control(const char* name)
    {
        return m_dialog ? XRCCTRL(*m_dialog, name, T) : nullptr;
    }
    wxString Text(const char* name) { return Control<wxTextCtrl>(name)->GetValue(); }

    static void Press(wxDialog& dialog, int id) { DialogDriver::Press(dialog, id); }
    void Press(const char* name) { DialogDriver::Press(*m_dialog, name); }

    void FromDevice(const Bytes& message)
    {
        m_midi->Inject(m_tessel, message);
        ASSERT_TRUE(m_midi->WaitIdle());
        RunIdle(2);
    }

    void LoadImage(const std::vector<Bytes>& messages, const std::string& name = "os.syx")
    {
        Bytes all;
        for (const Bytes& message : messages)
            all.insert(all.end(), message.begin(), message.end());
        m_fileAnswers.push_back(wxString(WriteFile(name, all).string()));
        Press("Load_New_OS");
    }

    // Answers the confirmation with this button; records what it showed.
    void WhenConfirming(int button)
    {
        WhenModal([this, button](wxDialog& confirm) {
            m_confirmations.push_back(XRCCTRL(confirm, "ID_MESSAGE", wxStaticText)->GetLabel());
            Press(confirm, button);
        });
    }

    // A dialog that knows the device runs 2.1.02 and has an image of
    // 2.1.10 in three messages loaded; the image.
    std::vector<Bytes> OpenWithANewerImage()
    {
        Open();
        FromDevice(DumpFromDevice(0x11, 0x02));
        std::vector<Bytes> image{ImageMessage(0x7F, 0x11, 0x0A), ImageMessage(0x7E, 0, 0, 200),
                                 ImageMessage(0x7D, 0, 0, 90)};
        LoadImage(image);
        return image;
    }

    bool RunUntil(const std::function<bool()>& check, int passes = 300)
    {
        for (int i = 0; i < passes && !check(); ++i)
            RunIdle();
        return check();
    }

    MIDI::VirtualService::DeviceId m_tessel = 0;
    std::unique_ptr<CUpdateOSDialog> m_owned;
    CUpdateOSDialog* m_dialog = nullptr;
    std::vector<int> m_pauses;
    std::vector<int> m_gaugeAtPauses;
    std::vector<std::size_t> m_bytesAtPauses;
    std::vector<wxString> m_confirmations;
};

TEST_F(UpdateOSDialogTest, TheDeviceMenuOpensItWithNothingKnownYet)
{
    Start();
    int result = 1;
    WhenModal([&](wxDialog& dialog) {
        m_dialog = dynamic_cast<CUpdateOSDialog*>(&dialog);
        ASSERT_NE(m_dialog, nullptr);
        EXPECT_EQ(Text("Current_OS_Version"), "Unknown");
        EXPECT_FALSE(Control("Current_OS_Version")->IsEnabled());
        EXPECT_EQ(Text("New_OS_Version"), "Not loaded");
        EXPECT_FALSE(Control("New_OS_Version")->IsEnabled());
        EXPECT_FALSE(Control("Send_OS_To_Device")->IsEnabled());
        EXPECT_FALSE(Control("ID_GAUGE")->IsShown());
        EXPECT_TRUE(MIDIManager::IsListening());
        Press(dialog, wxID_OK);
        result = dialog.GetReturnCode();
        m_dialog = nullptr;
    });
    ASSERT_TRUE(MenuCommand(CMainFrame::kIdUpdateOS));
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(MIDIManager::IsListening());
}

TEST_F(UpdateOSDialogTest, LearnsTheVersionFromTheFirstDumpOnly)
{
    Start();
    Open();
    FromDevice(SysExBytes::Message(50));
    EXPECT_EQ(Text("Current_OS_Version"), "Unknown");
    // The listen is over after one message.
    EXPECT_FALSE(MIDIManager::IsListening());

    Open();
    FromDevice(DumpFromDevice(0x11, 0x02));
    EXPECT_EQ(Text("Current_OS_Version"), "2.1.02");
    EXPECT_TRUE(Control("Current_OS_Version")->IsEnabled());
    FromDevice(DumpFromDevice(0x18, 0x00));
    EXPECT_EQ(Text("Current_OS_Version"), "2.1.02");
}

TEST_F(UpdateOSDialogTest, UploadsTheImageMessageByMessage)
{
    Start();
    const std::vector<Bytes> image = OpenWithANewerImage();
    EXPECT_EQ(Text("New_OS_Version"), "2.1.10");
    EXPECT_TRUE(Control("Send_OS_To_Device")->IsEnabled());
    EXPECT_TRUE(m_messages.empty());

    WhenConfirming(wxID_OK);
    Press("Send_OS_To_Device");
    ASSERT_EQ(m_confirmations.size(), 1u);
    EXPECT_EQ(Control<wxButton>("Send_OS_To_Device")->GetLabel(), "Please wait...");
    EXPECT_TRUE(m_dialog->IsSending());
    for (const char* off : {"Send_OS_To_Device", "wxID_OK", "Load_New_OS", "Select_MIDI_Devices"})
        EXPECT_FALSE(Control(off)->IsEnabled()) << off;
    EXPECT_TRUE(Control("ID_GAUGE")->IsShown());
    EXPECT_FALSE(m_dialog->Close());

    ASSERT_TRUE(RunUntil([&] { return !m_dialog->IsSending(); }));
    EXPECT_EQ(m_midi->Sent(m_tessel), SysExBytes::Concat({image[0], image[1], image[2]}));
    EXPECT_EQ(m_pauses, (std::vector<int>{500, 500, 500}));
    EXPECT_EQ(m_gaugeAtPauses, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(m_bytesAtPauses, (std::vector<std::size_t>{64, 264, 354}));
    EXPECT_EQ(MessageTexts(), std::vector<wxString>{kCompleted});
    EXPECT_EQ(Control<wxButton>("Send_OS_To_Device")->GetLabel(), "&Upload OS");
    EXPECT_TRUE(Control("Send_OS_To_Device")->IsEnabled());
    EXPECT_FALSE(Control("ID_GAUGE")->IsShown());
    // The keys are back where they were before the controls went off.
    EXPECT_EQ(wxWindow::FindFocus(), Control("Send_OS_To_Device"));
}

// However long the device takes over a message, the next one waits for
// it, and the pause after a message counts from the moment the device has
// it.
TEST_F(UpdateOSDialogTest, ASlowDeviceGetsTheImageMessageByMessage)
{
    Start();
    const std::vector<Bytes> image = OpenWithANewerImage();
    m_midi->SetCompletion(m_tessel, MIDI::VirtualService::Completion::Manual);
    WhenConfirming(wxID_OK);
    Press("Send_OS_To_Device");
    Bytes sent;
    for (std::size_t k = 0; k < image.size(); ++k)
    {
        sent.insert(sent.end(), image[k].begin(), image[k].end());
        ASSERT_TRUE(RunUntil([&] { return m_midi->Sent(m_tessel).size() == sent.size(); })) << k;
        RunIdle(3);
        EXPECT_EQ(m_midi->Sent(m_tessel), sent) << k;
        EXPECT_EQ(m_pauses.size(), k) << k;
        EXPECT_TRUE(m_dialog->IsSending());
        // Named, should the editor quit meanwhile.
        const std::vector<CSendLabel> underWay = MIDIManager::GetSendsUnderWay();
        ASSERT_EQ(underWay.size(), 1u) << k;
        EXPECT_EQ(underWay[0].name, wxString::Format("operating-system message %d of 3", static_cast<int>(k) + 1));
        EXPECT_EQ(underWay[0].kinds, "operating-system messages");
        m_midi->CompletePending(m_tessel);
    }
    ASSERT_TRUE(RunUntil([&] { return !m_dialog->IsSending(); }));
    EXPECT_EQ(m_bytesAtPauses, (std::vector<std::size_t>{64, 264, 354}));
    EXPECT_EQ(MessageTexts(), std::vector<wxString>{kCompleted});
}

TEST_F(UpdateOSDialogTest, AnOlderImageIsSentOnlyWhenTheUserSaysSo)
{
    Start();
    Open();
    FromDevice(DumpFromDevice(0x11, 0x0A));
    LoadImage({ImageMessage(0x7F, 0x11, 0x02), ImageMessage(0x7D, 0, 0)});
    m_answer = [](const Message&) { return wxNO; };
    Press("Send_OS_To_Device");
    EXPECT_EQ(MessageTexts(), std::vector<wxString>{kOlderQuestion});
    EXPECT_TRUE(m_confirmations.empty());

    m_answer = [](const Message&) { return wxYES; };
    WhenConfirming(wxID_CANCEL);
    Press("Send_OS_To_Device");
    EXPECT_EQ(m_confirmations.size(), 1u);
    RunIdle(3);
    EXPECT_TRUE(m_midi->Sent(m_tessel).empty());
}

TEST_F(UpdateOSDialogTest, AnEqualVersionNeedsOnlyTheConfirmation)
{
    Start();
    Open();
    FromDevice(DumpFromDevice(0x11, 0x02));
    LoadImage({ImageMessage(0x7F, 0x11, 0x02), ImageMessage(0x7D, 0, 0)});
    WhenConfirming(wxID_CANCEL);
    Press("Send_OS_To_Device");
    EXPECT_EQ(m_confirmations.size(), 1u);
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(UpdateOSDialogTest, AnUnknownVersionAsksUnlessTheWarningIsOff)
{
    Start(false);
    Open();
    LoadImage({ImageMessage(0x7F, 0x11, 0x02), ImageMessage(0x7D, 0, 0)});
    m_answer = [](const Message&) { return wxNO; };
    Press("Send_OS_To_Device");
    EXPECT_EQ(MessageTexts(), std::vector<wxString>{kUnknownQuestion});
    EXPECT_TRUE(m_confirmations.empty());

    Preferences().ShowOldOSDialog = 0;
    m_messages.clear();
    WhenConfirming(wxID_CANCEL);
    Press("Send_OS_To_Device");
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(m_confirmations.size(), 1u);
}

TEST_F(UpdateOSDialogTest, TheConfirmationNamesTheProductAndTellsHow)
{
    Start();
    Open();
    LoadImage({ImageMessage(0x7F, 0x11, 0x02), ImageMessage(0x7D, 0, 0)});
    m_answer = [](const Message&) { return wxYES; };
    bool stayedOpen = false;
    WhenModal([&](wxDialog& confirm) {
        m_confirmations.push_back(XRCCTRL(confirm, "ID_MESSAGE", wxStaticText)->GetLabel());
        Press(confirm, XRCID("Tell_Me_How"));
        stayedOpen = confirm.IsModal();
        Press(confirm, wxID_CANCEL);
    });
    Press("Send_OS_To_Device");
    ASSERT_EQ(m_confirmations.size(), 1u);
    EXPECT_NE(m_confirmations[0].Find("Tessel"), wxNOT_FOUND);
    EXPECT_EQ(m_confirmations[0].Find("PRODUCTNAME"), wxNOT_FOUND);
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(m_messages.size(), 2u);
    EXPECT_EQ(m_messages[1].Caption, "OS Update Instructions");
    EXPECT_EQ(m_messages[1].Text, App().GetOSUpdateInstructions());
    EXPECT_TRUE(m_midi->Sent(m_tessel).empty());
}

TEST_F(UpdateOSDialogTest, AFileThatIsNoImageKeepsTheLoadedImage)
{
    Start();
    Open();
    LoadImage({ImageMessage(0x7F, 0x11, 0x02)}, "single.syx");
    const wxString single = (m_home / "single.syx").string();
    EXPECT_EQ(MessageTexts(), std::vector<wxString>{"The file \"" + single + "\" is not a valid operating system."});
    EXPECT_FALSE(Control("Send_OS_To_Device")->IsEnabled());

    const std::vector<Bytes> good{ImageMessage(0x7F, 0x11, 0x0A), ImageMessage(0x7D, 0, 0)};
    LoadImage(good, "good.syx");
    LoadImage({ImageMessage(0x7F, 0x12, 0x00), ImageMessage(0x7D, 0, 0), ImageMessage(0x7D, 0, 0)}, "bad.syx");
    EXPECT_EQ(m_messages.size(), 2u);
    EXPECT_EQ(Text("New_OS_Version"), "2.1.10");

    // What is sent is the image the dialog shows.
    m_answer = [](const Message&) { return wxYES; };
    WhenConfirming(wxID_OK);
    Press("Send_OS_To_Device");
    ASSERT_TRUE(RunUntil([&] { return !m_dialog->IsSending(); }));
    EXPECT_EQ(m_midi->Sent(m_tessel), SysExBytes::Concat({good[0], good[1]}));
}

// An operating-system image is no template: the file choosers go on
// opening where the last template was.
TEST_F(UpdateOSDialogTest, AnImageLoadedLeavesTheFolderTheFileChoosersOpenIn)
{
    Start();
    const std::filesystem::path templates = m_home / "templates";
    std::filesystem::create_directory(templates);
    SetLastFolder(templates.string());
    Open();
    LoadImage({ImageMessage(0x7F, 0x11, 0x0A), ImageMessage(0x7D, 0, 0)}, "images/os.syx");
    EXPECT_EQ(Text("New_OS_Version"), "2.1.10");
    EXPECT_EQ(GetLastFolder(), templates.string());
}

TEST_F(UpdateOSDialogTest, ARefusedWriteEndsTheUpload)
{
    Start();
    Open();
    LoadImage({ImageMessage(0x7F, 0x11, 0x02), ImageMessage(0x7D, 0, 0)});
    m_midi->SetCompletion(m_tessel, MIDI::VirtualService::Completion::Refuse);
    m_answer = [](const Message&) { return wxYES; };
    WhenConfirming(wxID_OK);
    Press("Send_OS_To_Device");
    ASSERT_TRUE(RunUntil([&] { return !m_dialog->IsSending(); }));
    EXPECT_EQ(m_messages.back().Text, "Error uploading OS");
    EXPECT_EQ(Control<wxButton>("Send_OS_To_Device")->GetLabel(), "&Upload OS");
    EXPECT_TRUE(m_pauses.empty());
    EXPECT_EQ(wxWindow::FindFocus(), Control("Send_OS_To_Device"));
}

// The window opens (and listens) right after the main window handed a
// template over: the template still goes out, then the window listens.
TEST_F(UpdateOSDialogTest, ATemplateHandedOverJustBeforeTheWindowOpensStillGoesOut)
{
    Start();
    const Bytes dump = BankBytes::EntryDump(0, "Upload", false);
    MainWindow()->OpenTemplate(WriteFile("upload.syx", dump).string(), true);
    ASSERT_TRUE(MenuCommand(CMainFrame::kIdUpload));
    Open();
    RunIdle(2);
    ASSERT_TRUE(m_midi->WaitIdle());
    EXPECT_EQ(m_midi->Sent(m_tessel), dump);
    EXPECT_EQ(StatusText(), "Template dump completed");
    FromDevice(DumpFromDevice(0x11, 0x02));
    EXPECT_EQ(Text("Current_OS_Version"), "2.1.02");
}

TEST_F(UpdateOSDialogTest, ClosingGivesTheMainWindowsListenBack)
{
    Start();
    ASSERT_TRUE(MenuCommand(CMainFrame::kIdListen));
    ASSERT_TRUE(MIDIManager::IsListening());
    WhenModal([&](wxDialog& dialog) { Press(dialog, wxID_OK); });
    ASSERT_TRUE(MenuCommand(CMainFrame::kIdUpdateOS));
    EXPECT_TRUE(MIDIManager::IsListening());
    FromDevice(DumpFromDevice(0x11, 0x05));
    EXPECT_EQ(MainWindow()->GetOpenTemplates().GetCount(), 1);
}

TEST_F(UpdateOSDialogTest, ClosingWithoutAnInputEndsTheMainWindowsListenVisibly)
{
    Start();
    ASSERT_TRUE(MenuCommand(CMainFrame::kIdListen));
    WhenModal([&](wxDialog& dialog) {
        // The input chosen meanwhile cannot be opened.
        m_midi->SetInputFails(m_tessel, true);
        EXPECT_FALSE(MIDIManager::SelectInput(MIDIManager::GetInputIndex()));
        Press(dialog, wxID_OK);
    });
    ASSERT_TRUE(MenuCommand(CMainFrame::kIdUpdateOS));
    EXPECT_FALSE(MIDIManager::IsListening());
    EXPECT_FALSE(MainWindow()->GetMenuBar()->FindItem(CMainFrame::kIdListen)->IsChecked());
    EXPECT_FALSE(MainWindow()->GetDevicePanel()->IsReceiveAnimationOn());
    EXPECT_EQ(StatusText(), "Stopped listening for template dumps");
}

class OldOSDialogTest : public UpdateOSDialogTest
{
protected:
    // The main window receives a template from a device running 2.1.02;
    // the warning's check box is ticked or not.
    long ReceiveOldTemplate(bool tick)
    {
        Start();
        EXPECT_TRUE(MenuCommand(CMainFrame::kIdListen));
        m_midi->Inject(m_tessel, DumpFromDevice(0x11, 0x02));
        EXPECT_TRUE(m_midi->WaitIdle());
        // The warning's own loop runs the answer.
        wxString title;
        WhenModal([&](wxDialog& warning) {
            title = warning.GetTitle();
            XRCCTRL(warning, "Dont_Show_This_Message_Again", wxCheckBox)->SetValue(tick);
            Press(warning, wxID_OK);
        });
        // The idle pass hands the dump on; the warning's loop runs the answer.
        for (int pass = 0; pass < 50 && MainWindow()->GetOpenTemplates().GetCount() == 0; ++pass)
            App().RunIdlePass();
        EXPECT_EQ(title, "Old operating system detected");
        EXPECT_EQ(MainWindow()->GetOpenTemplates().GetCount(), 1);
        return Preferences().ShowOldOSDialog;
    }
};

TEST_F(OldOSDialogTest, TickingTheBoxTurnsTheWarningOff)
{
    EXPECT_EQ(ReceiveOldTemplate(true), 0);
}

TEST_F(OldOSDialogTest, OKAloneKeepsTheWarning)
{
    EXPECT_EQ(ReceiveOldTemplate(false), 1);
}
} // namespace
