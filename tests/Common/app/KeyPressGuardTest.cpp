#include "Common/app/KeyPressGuard.h"

#include <gtest/gtest.h>

#include <wx/event.h>
#include <wx/settings.h>

#include <chrono>
#include <string>
#include <vector>

namespace
{
using std::chrono::milliseconds;

// One thing that happens, at a time in milliseconds from the start: a key
// pressed (and whether the guard should take it), or something started or
// ended (Arm).
struct Step
{
    int At;
    enum Kind
    {
        Press,
        Arm,
    } What;
    int Key = 0;
    bool Taken = false;
    int Modifiers = wxMOD_NONE;
};

struct GuardCase
{
    const char* Name;
    std::vector<Step> Steps;
};

void PrintTo(const GuardCase& c, std::ostream* out)
{
    *out << c.Name;
}

Step Press(int at, int key, bool taken, int modifiers = wxMOD_NONE)
{
    return {at, Step::Press, key, taken, modifiers};
}

// A key held down from..to: the X server repeats it every 40 ms, and the
// toolkit does not mark the repeats.
std::vector<Step> Held(int from, int to, int key, bool taken)
{
    std::vector<Step> steps;
    for (int at = from; at <= to; at += 40)
        steps.push_back({at, Step::Press, key, taken});
    return steps;
}

std::vector<Step> operator+(std::vector<Step> steps, const std::vector<Step>& more)
{
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

Step Arm(int at)
{
    return {at, Step::Arm};
}

class KeyPressGuardTest : public testing::TestWithParam<GuardCase>
{
protected:
    void SetUp() override
    {
        CKeyPressGuard::SetClock([this] { return m_now; });
    }
    void TearDown() override { CKeyPressGuard::SetClock(nullptr); }

    CKeyPressGuard::Clock::time_point m_start = CKeyPressGuard::Clock::now();
    CKeyPressGuard::Clock::time_point m_now = m_start;
};

TEST_P(KeyPressGuardTest, TakesTheSameKeyOnlyRightAfterWhatItStartedOrEnded)
{
    CKeyPressGuard guard;
    for (const Step& step : GetParam().Steps)
    {
        m_now = m_start + milliseconds(step.At);
        if (step.What == Step::Arm)
        {
            guard.Arm();
            continue;
        }
        wxKeyEvent event(wxEVT_CHAR_HOOK);
        event.m_keyCode = step.Key;
        event.SetControlDown((step.Modifiers & wxMOD_CONTROL) != 0);
        event.SetAltDown((step.Modifiers & wxMOD_ALT) != 0);
        EXPECT_EQ(guard.Swallows(event), step.Taken) << "the key " << step.Key << " at " << step.At << " ms";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyPressGuardTest,
    testing::Values(
        // Pressed again because nothing seemed to happen, 0.3 and 1.0 s on.
        GuardCase{"ReturnAgainWithinTheMoment",
                  {Press(0, WXK_RETURN, false), Arm(120), Press(420, WXK_RETURN, true),
                   Press(1100, WXK_RETURN, true)}},
        GuardCase{"SpaceAndKeypadEnterAlike",
                  {Press(0, WXK_SPACE, false), Arm(80), Press(380, WXK_SPACE, true), Press(500, WXK_NUMPAD_ENTER, false),
                   Arm(560), Press(900, WXK_NUMPAD_ENTER, true)}},
        GuardCase{"EscapeAgainAfterItCancelled",
                  {Press(0, WXK_ESCAPE, false), Arm(0), Press(300, WXK_ESCAPE, true), Press(1400, WXK_ESCAPE, true)}},
        GuardCase{"AfterTheMomentTheKeyActs",
                  {Press(0, WXK_RETURN, false), Arm(100), Press(1700, WXK_RETURN, false)}},
        // Escape right after a Return that started a send still cancels it.
        GuardCase{"AnotherKeyActsAtOnce",
                  {Press(0, WXK_RETURN, false), Arm(100), Press(200, WXK_ESCAPE, false), Arm(200),
                   Press(400, WXK_RETURN, false), Press(500, WXK_ESCAPE, true)}},
        // Held for three seconds, from half a second on it repeats.
        GuardCase{"AHeldKeyIsTakenWhileHeldAndAMomentAfter",
                  std::vector<Step>{Press(0, WXK_RETURN, false), Arm(250)} + Held(660, 3000, WXK_RETURN, true) +
                      std::vector<Step>{Press(3400, WXK_RETURN, true), Press(4700, WXK_RETURN, false)}},
        GuardCase{"ARepeatAfterAPauseIsAPressOfItsOwn",
                  {Press(0, WXK_SPACE, false), Arm(250), Press(660, WXK_SPACE, true), Press(700, WXK_SPACE, true),
                   Press(740, WXK_SPACE, true), Press(2200, WXK_SPACE, true), Press(2240, WXK_SPACE, true),
                   Press(3800, WXK_SPACE, false)}},
        // Pressed every second because nothing seems to happen: the press
        // after the moment is the person's.
        GuardCase{"PressedAgainAndAgainTheKeyActsOnceTheMomentIsOver",
                  {Press(0, WXK_RETURN, false), Arm(100), Press(1000, WXK_RETURN, true), Press(2000, WXK_RETURN, false),
                   Arm(2100), Press(3000, WXK_RETURN, true)}},
        GuardCase{"AHeldKeyThatStartedNothingActs", Held(0, 2000, WXK_RETURN, false)},
        // A click, or the device, started or ended it: the key is the person's.
        GuardCase{"NotArmedWithoutAKeyJustBefore",
                  {Arm(0), Press(200, WXK_RETURN, false), Press(2000, WXK_SPACE, false), Arm(3500),
                   Press(3600, WXK_SPACE, false)}},
        GuardCase{"AStartByClickEndsTheGuard",
                  {Press(0, WXK_RETURN, false), Arm(100), Arm(1200), Press(1300, WXK_RETURN, false)}},
        GuardCase{"OtherKeysAreNotWatched",
                  {Press(0, 'S', false, wxMOD_ALT), Arm(50), Press(300, 'S', false, wxMOD_ALT), Press(400, WXK_TAB, false),
                   Press(500, WXK_RETURN, false, wxMOD_CONTROL), Arm(550), Press(700, WXK_RETURN, false)}},
        GuardCase{"AKeyAfterTheWatchedOneIsTheCause",
                  {Press(0, WXK_RETURN, false), Press(50, WXK_TAB, false), Arm(100), Press(300, WXK_RETURN, false)}}),
    [](const testing::TestParamInfo<GuardCase>& info) { return std::string(info.param.Name); });

TEST(KeyPressGuardMoment, TakesPressesASecondApartAndIsNoShorterThanADoubleClick)
{
    EXPECT_GE(CKeyPressGuard::Moment(), milliseconds(1000) + milliseconds(250));
    EXPECT_GE(CKeyPressGuard::Moment().count(), wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC));
}
} // namespace
