// The quit wait window keeps its size and Quit Without Waiting its place
// while the sends go out and its texts shorten: the button stays under the
// pointer of a person about to press it.

#include "tests/support/AppFixture.h"

#include "Common/app/MainFrame.h"
#include "Common/app/QuitWaitDialog.h"
#include "midi/VirtualService.h"
#include "tests/Common/app/TemplateDumps.h"

#include <map>
#include <ostream>

#include <wx/dialog.h>
#include <wx/stattext.h>

namespace
{
using F = CMainFrame;

// Where the window is and where its button is in it.
struct Place
{
    wxRect Window;
    wxRect Button;
    bool operator==(const Place&) const = default;
};

void PrintTo(const Place& place, std::ostream* out)
{
    *out << "window " << place.Window.x << "," << place.Window.y << " " << place.Window.width << "x"
         << place.Window.height << ", button " << place.Button.x << "," << place.Button.y << " "
         << place.Button.width << "x" << place.Button.height;
}

class QuitWaitLayoutTest : public AppFixture
{
protected:
    CMainFrame* m_window = nullptr;
};

TEST_F(QuitWaitLayoutTest, TheButtonKeepsItsPlaceAsTheTextsShorten)
{
    const int device = StartEditor({"Tessel MIDI"}).front();
    m_midi->SetCompletion(device, MIDI::VirtualService::Completion::Manual);
    // Names long enough that the list of what the device would not get
    // takes several lines, and fewer as the templates go out.
    constexpr int kUploads = 6;
    MainWindow()->OpenTemplate(WriteFile("long.syx", TemplateDumps::Named("Strings and Pads")).string(), true);
    for (int i = 0; i < kUploads; ++i)
        ASSERT_TRUE(MenuCommand(F::kIdUpload));
    RunIdle(2);

    // The place with each number of templates left, and the lines of text.
    std::map<std::size_t, Place> places;
    std::map<std::size_t, int> lines;
    WhenModal([&](wxDialog& dialog) {
        wxWindow* button = dialog.FindWindow(CQuitWaitDialog::kQuitNowName);
        auto* leftOut = dynamic_cast<wxStaticText*>(dialog.FindWindow(CQuitWaitDialog::kLeftOutName));
        ASSERT_NE(button, nullptr);
        ASSERT_NE(leftOut, nullptr);
        while (dialog.IsModal())
        {
            const std::size_t left = MIDIManager::GetSendsUnderWay().size();
            places[left] = Place{dialog.GetRect(), button->GetRect()};
            lines[left] = static_cast<int>(leftOut->GetLabel().Freq('\n')) + 1;
            DeviceTakesOne(device);
        }
    });
    m_window = MainWindow();
    ASSERT_TRUE(MenuCommand(F::kIdQuit));

    ASSERT_EQ(places.size(), static_cast<std::size_t>(kUploads));
    // The texts did shorten, by lines.
    EXPECT_GT(lines.rbegin()->second, lines.begin()->second);
    const Place& first = places.rbegin()->second;
    EXPECT_GT(first.Button.width, 0);
    for (const auto& [left, place] : places)
        EXPECT_EQ(place, first) << left << " left";
    EXPECT_TRUE(wxPendingDelete.Member(m_window));
}
} // namespace
