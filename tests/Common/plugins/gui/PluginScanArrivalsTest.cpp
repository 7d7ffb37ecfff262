// A template that arrives while the plug-in scan runs waits for the scan and
// its chooser, as behind any question, and opens once the chooser closes.
// The scan lets the idle passes run between two plug-ins, before its
// chooser is modal: nothing else holds the template then.

#include "tests/support/AppFixture.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/ScopedEnvironment.h"

#include "Common/app/IdlePacer.h"
#include "Common/app/MainFrame.h"
#include "midi/VirtualService.h"
#include "tests/Common/app/TemplateDumps.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <wx/dialog.h>
#include <wx/evtloop.h>

namespace
{
using F = CMainFrame;
const std::filesystem::path kTestPlugins = TESSEL_TEST_PLUGINS;
const wxString kHeldStatus = "Template dump completed - it opens once this dialog is closed";

class PluginScanArrivalsTest : public AppFixture
{
};

TEST_F(PluginScanArrivalsTest, ATemplateArrivingDuringTheScanWaitsForTheChooser)
{
    MakeResourceFolder();
    const int tessel = m_midi->AddDevice("Tessel MIDI");
    // Two plug-ins whose loading waits while the file "hold" exists.
    WritePreferences({{"StartupAction", "1"}, {"VSTDir", (kTestPlugins / "slow").string()}});
    ASSERT_TRUE(StartApp());
    m_messages.clear();
    ASSERT_TRUE(MenuCommand(F::kIdListen));
    RunIdle(); // the idle passes go on by their timer from now on

    const std::filesystem::path hold = m_home / "hold";
    std::ofstream(hold).close();
    const CScopedEnvironment environment{{"TESSEL_TEST_PLUGIN_HOLD", hold.string()}};
    // While the first plug-in loads, the device sends a template, which
    // waits at the editor's input until the scan lets an idle pass run.
    std::thread device([&] {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (!std::filesystem::exists(hold.string() + ".waiting") && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        m_midi->Inject(tessel, TemplateDumps::Named("Received"));
        m_midi->WaitIdle();
        // At least two beats of the idle passes: one is due when the scan
        // goes on to the next plug-in.
        std::this_thread::sleep_for(std::chrono::milliseconds(2 * CIdlePacer::kIntervalMs));
        std::filesystem::remove(hold);
    });

    bool asked = false;
    WhenModal([&](wxDialog& dialog) {
        asked = true;
        EXPECT_EQ(StatusText(), kHeldStatus);
        EXPECT_EQ(CurrentTemplateName(), "(none)");
        DialogDriver::Press(dialog, wxID_CANCEL);
    });
    {
        // The scan hands the toolkit its own events between plug-ins, as
        // it does inside the program's event loop.
        wxGUIEventLoop loop;
        const wxEventLoopActivator active(&loop);
        EXPECT_TRUE(MenuCommand(F::kIdImportNames));
    }
    device.join();
    ASSERT_TRUE(asked);
    EXPECT_TRUE(m_messages.empty());

    RunIdleUntil([&] { return CurrentTemplateName() == "Unknown - Received"; }, "received template");
    EXPECT_TRUE(m_messages.empty());
}
} // namespace
