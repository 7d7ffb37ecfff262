// What the device sends for the main window's listen is never dropped
// without a word, however the listen ends.

#include "tests/support/AppFixture.h"

#include "Common/app/DevicePanel.h"
#include "Common/app/EditorApp.h"
#include "Common/app/MainFrame.h"
#include "Common/model/EditorTemplate.h"
#include "Common/transfer/BulkDumpDialog.h"
#include "midi/MIDIManager.h"
#include "midi/VirtualService.h"
#include "tests/Common/app/TemplateDumps.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/SysExBytes.h"

#include <wx/dialog.h>
#include <wx/menu.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>

namespace
{
using F = CMainFrame;
using TemplateDumps::Bytes;
using Completion = MIDI::VirtualService::Completion;

const wxString kInterrupted = "The dump was interrupted - please try sending it again";

class MainWindowListenEndsTest : public AppFixture
{
public:
    // What a person does, for the tables of cases.
    using AppFixture::MainWindow;
    using AppFixture::MenuCommand;
    using AppFixture::WhenModal;

protected:
    void Start()
    {
        m_device = StartEditor({"Tessel MIDI"}).front();
        MainWindow()->OpenTemplate(WriteFile("one.syx", TemplateDumps::Named("One")).string(), true);
    }

    // As the device sends them; the editor has not ticked since.
    void FromDevice(const Bytes& bytes)
    {
        m_midi->Inject(m_device, bytes);
        ASSERT_TRUE(m_midi->WaitIdle());
    }

    // The names of the open templates, the most recent first.
    std::vector<wxString> OpenNames()
    {
        std::vector<wxString> names;
        for (int i = 0; i < MainWindow()->GetOpenTemplates().GetCount(); ++i)
            names.push_back(MainWindow()->GetOpenTemplates().Get(i)->GetName());
        return names;
    }

    bool ListenChecked() { return MainWindow()->GetMenuBar()->FindItem(F::kIdListen)->IsChecked(); }
    bool Listening() { return MIDIManager::IsListeningFor(MainWindow()) && ListenChecked(); }

    MIDI::VirtualService::DeviceId m_device = 0;
};

// How a listen of the main window ends before it takes its template.
struct ListenEnd
{
    const char* Name;
    std::function<void(MainWindowListenEndsTest& t)> End;
};

void PrintTo(const ListenEnd& end, std::ostream* out)
{
    *out << end.Name;
}

class ListenEndsTest : public MainWindowListenEndsTest,
                       public testing::WithParamInterface<std::tuple<ListenEnd, bool>>
{
};

// Slow device: Upload, Listen (it waits behind the upload), the device
// sends a template, and the listen ends before the upload is out. The
// template the device sent whole, or had half sent, opens; the next one,
// begun after the end, is nobody's.
TEST_P(ListenEndsTest, ATemplateSentForAListenThatEndsOpens)
{
    const auto& [end, halfWay] = GetParam();
    const Bytes arrived = TemplateDumps::Named("Arrived");
    Start();
    m_midi->SetCompletion(m_device, Completion::Manual);
    ASSERT_TRUE(MenuCommand(F::kIdUpload));
    RunIdle(2);
    ASSERT_TRUE(MenuCommand(F::kIdListen));
    FromDevice(halfWay ? SysExBytes::Slice(arrived, 0, 2000) : arrived);
    end.End(*this);
    EXPECT_FALSE(Listening());
    if (halfWay)
        FromDevice(SysExBytes::Slice(arrived, 2000, arrived.size() - 2000));
    FromDevice(TemplateDumps::Named("Later"));
    m_midi->SetCompletion(m_device, Completion::Immediate);
    m_midi->CompletePending(m_device);
    RunIdle(4);

    EXPECT_EQ(OpenNames(), (std::vector<wxString>{"Unknown - Arrived", "Unknown - One"}));
    EXPECT_EQ(StatusText(), "Template dump completed");
    EXPECT_TRUE(m_messages.empty());
    EXPECT_FALSE(MIDIManager::IsListening());
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ListenEndsTest,
    testing::Combine(
        testing::Values(
            ListenEnd{"ListenAgain", [](auto& t) { ASSERT_TRUE(t.MenuCommand(F::kIdListen)); }},
            ListenEnd{"UploadAgain", [](auto& t) { ASSERT_TRUE(t.MenuCommand(F::kIdUpload)); }},
            ListenEnd{"AReceiveInTheBankWindow",
                      [](auto& t) {
                          CBulkDumpDialog bank(t.MainWindow(), true, 10038, "Bulk dump");
                          DialogDriver::Press(bank, "Listen_For_Dump");
                          ASSERT_TRUE(bank.IsBusy());
                          DialogDriver::Press(bank, "wxID_CANCEL");
                      }},
            ListenEnd{"TheDeviceDialog",
                      [](auto& t) {
                          t.WhenModal([](wxDialog& dialog) { dialog.EndModal(0); });
                          ASSERT_TRUE(t.MenuCommand(F::kIdSelectDevices));
                      }}),
        testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<ListenEnd, bool>>& info) {
        return std::string(std::get<0>(info.param).Name) + (std::get<1>(info.param) ? "HalfWay" : "Whole");
    });

// Two templates sent back to back with Listen on: the listen takes the
// first, and the second, begun while the Listen mark showed, opens too.
TEST_F(MainWindowListenEndsTest, TwoTemplatesSentBackToBackBothOpen)
{
    Start();
    ASSERT_TRUE(MenuCommand(F::kIdListen));
    FromDevice(TemplateDumps::Named("First"));
    FromDevice(TemplateDumps::Named("Second"));
    RunIdle(3);
    EXPECT_EQ(OpenNames(), (std::vector<wxString>{"Unknown - Second", "Unknown - First", "Unknown - One"}));
    EXPECT_FALSE(Listening());
    EXPECT_TRUE(m_messages.empty());
}

// A listen begins with the device's next F0: the rest of a template begun
// before it is no template of its own, and says nothing; the next opens.
TEST_F(MainWindowListenEndsTest, AListenBeginsWithTheNextTemplateTheDeviceBegins)
{
    Start();
    const Bytes begunBefore = TemplateDumps::Named("Begun before");
    FromDevice(SysExBytes::Slice(begunBefore, 0, 1000));
    ASSERT_TRUE(MenuCommand(F::kIdListen));
    FromDevice(SysExBytes::Slice(begunBefore, 1000, begunBefore.size() - 1000));
    RunIdle(3);
    EXPECT_EQ(OpenNames(), std::vector<wxString>{"Unknown - One"});
    EXPECT_TRUE(Listening());
    FromDevice(TemplateDumps::Named("Next"));
    RunIdle(3);
    EXPECT_EQ(OpenNames(), (std::vector<wxString>{"Unknown - Next", "Unknown - One"}));
    EXPECT_TRUE(m_messages.empty());
}

// A template cut short while the window listens (the device stops in the
// middle of it and starts again) is said to be interrupted, and the listen
// ends as with a dump that is no template; the template the device began
// again meanwhile opens. Once the listen has ended, a template cut short, or
// a message that is no template, is said in the status bar, without a box.
TEST_F(MainWindowListenEndsTest, AnInterruptedTemplateIsSaidOnce)
{
    Start();
    const Bytes cut = TemplateDumps::Named("Cut");
    ASSERT_TRUE(MenuCommand(F::kIdListen));
    FromDevice(SysExBytes::Slice(cut, 0, 2000));
    FromDevice(cut);
    RunIdle(3);
    EXPECT_EQ(MessageTexts(), std::vector<wxString>{kInterrupted});
    EXPECT_FALSE(Listening());
    EXPECT_EQ(OpenNames(), (std::vector<wxString>{"Unknown - Cut", "Unknown - One"}));

    struct Case
    {
        Bytes Begun;
        Bytes Then;
        wxString Said;
    };
    const Bytes other = SysExBytes::Message(300, 5);
    // F4 is no message of its own: nothing else is said in the status bar.
    for (const Case& c : {Case{SysExBytes::Slice(cut, 0, 2000), {0xF4},
                               "The template dump the device was sending was interrupted"},
                          Case{SysExBytes::Slice(other, 0, 100), SysExBytes::Slice(other, 100, 200),
                               "The device sent a message that is no template; it was not opened"}})
    {
        m_messages.clear();
        ASSERT_TRUE(MenuCommand(F::kIdListen));
        FromDevice(c.Begun);
        ASSERT_TRUE(MenuCommand(F::kIdListen));
        FromDevice(c.Then);
        RunIdle(2);
        EXPECT_EQ(StatusText(), c.Said);
        EXPECT_TRUE(m_messages.empty());
        EXPECT_EQ(OpenNames().size(), 2u);
    }
}

// A quit that is cancelled leaves the window's listen as it was: still
// running when nothing had come for it (the Listen mark and the panel's
// light on, and the next template opens), ended with the template it took
// when the quit took one from the input to ask about it.
class ListenAfterACancelledQuitTest : public MainWindowListenEndsTest, public testing::WithParamInterface<bool>
{
};

TEST_P(ListenAfterACancelledQuitTest, IsAsItWas)
{
    const bool templateWaiting = GetParam();
    Start();
    MainWindow()->GetCurrentTemplate()->SetSaved(false);
    ASSERT_TRUE(MenuCommand(F::kIdListen));
    if (templateWaiting)
        FromDevice(TemplateDumps::Named("Waiting"));
    m_answer = [](const Message&) { return wxCANCEL; };
    ASSERT_TRUE(MenuCommand(F::kIdQuit));
    EXPECT_FALSE(wxPendingDelete.Member(MainWindow()));

    EXPECT_EQ(Listening(), !templateWaiting);
    EXPECT_EQ(MainWindow()->GetDevicePanel()->IsReceiveAnimationOn(), !templateWaiting);
    EXPECT_EQ(MIDIManager::IsListening(), !templateWaiting);
    m_answer = nullptr;
    m_messages.clear();
    FromDevice(TemplateDumps::Named("After"));
    RunIdle(3);
    const std::vector<wxString> expected = templateWaiting
                                               ? std::vector<wxString>{"Unknown - Waiting", "Unknown - One"}
                                               : std::vector<wxString>{"Unknown - After", "Unknown - One"};
    EXPECT_EQ(OpenNames(), expected);
    EXPECT_TRUE(m_messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Quit, ListenAfterACancelledQuitTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "ATemplateWaitedAtTheInput" : "NothingHadCome";
                         });

TEST(MainWindowUnsaved, SaysWhatWouldBeLost)
{
    struct Case
    {
        CMainFrame::CUnsaved Unsaved;
        std::vector<wxString> Said;
    };
    const std::vector<Case> cases = {
        {{0, 0, false}, {}},
        {{1, 0, false}, {"the changes to 1 open template are not saved"}},
        {{2, 1, false},
         {"the changes to 2 open templates are not saved", "1 template received from the device is not saved"}},
        {{0, 3, true},
         {"3 templates received from the device are not saved", "the template the device was still sending is lost"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMainFrame::DescribeUnsaved(c.Unsaved), c.Said);
}
} // namespace
