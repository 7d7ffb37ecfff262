#include "Common/app/ToolkitKeyRule.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/popupwin.h>
#include <wx/utils.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
std::vector<std::string> Lines(const std::filesystem::path& path)
{
    std::vector<std::string> lines;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

// The lines saying the rule was armed because a window appeared.
std::vector<std::string> WindowArms(const std::filesystem::path& log)
{
    std::vector<std::string> arms;
    for (const std::string& line : Lines(log))
    {
        if (line.rfind("armed ", 0) == 0 && line.find(" window ") != std::string::npos)
            arms.push_back(line.substr(line.find(" window ") + 8));
    }
    return arms;
}

// Handles the toolkit's events until done says so, for at most a minute.
bool RunUntil(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!done())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        wxTheApp->Yield(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

TEST(ToolkitKeyRule, IsArmedByAWindowThatAppearsButNotByAPopup)
{
    CTempFolder folder;
    const std::filesystem::path log = folder.Path("keys.log");
    CToolkitKeyRule rule(log.string());
    ASSERT_TRUE(rule.IsInstalled());

    // A popup takes no keys of its own (a tool tip, a completion list).
    auto* popup = new wxPopupWindow(nullptr);
    popup->SetSize(20, 20);
    popup->Show();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Key rule window");
    frame->Show();
    EXPECT_TRUE(RunUntil([&] { return !WindowArms(log).empty(); })) << "no arm for the window";
    EXPECT_EQ(WindowArms(log), std::vector<std::string>{"Key rule window"});
    popup->Destroy();
    frame->Destroy();
    RunUntil([] { return true; });
}
} // namespace
