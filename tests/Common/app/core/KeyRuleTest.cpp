#include "Common/app/KeyRule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
using eKey = CKeyRule::eKey;
using eFocus = CKeyRule::eFocus;
using eVerdict = CKeyRule::eVerdict;

// The key codes of a keyboard: each key has its own.
constexpr unsigned kReturnKey = 36;
constexpr unsigned kEnterKey = 104;
constexpr unsigned kSpaceKey = 65;
constexpr unsigned kEscapeKey = 9;
constexpr unsigned kTabKey = 23;

// One thing that happens at a time (window-system milliseconds): something
// appeared or took the keys, the person moved the keys, a key went down
// (and what the rule should make of it) or up (and whether its release is
// kept from the window).
struct Step
{
    enum Kind
    {
        Arm,
        Settle,
        Down,
        Up,
    } What;
    std::uint32_t At = 0;
    eKey Key = eKey::Other;
    unsigned Code = 0;
    eFocus Focus = eFocus::Control;
    eVerdict Verdict = eVerdict::Taken;
    std::uint32_t Left = 0;
    bool Kept = false;
};

using Steps = std::vector<Step>;

Steps operator+(Steps steps, const Steps& more)
{
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

Steps Armed(std::uint32_t at)
{
    return {{Step::Arm, at}};
}

Steps Settled(std::uint32_t at)
{
    return {{Step::Settle, at}};
}

unsigned CodeOf(eKey key)
{
    switch (key)
    {
    case eKey::Return:
        return kReturnKey;
    case eKey::Space:
        return kSpaceKey;
    case eKey::Escape:
        return kEscapeKey;
    case eKey::Other:
        break;
    }
    return kTabKey;
}

// A key pressed and let go at once, as a person taps it.
Steps Tap(std::uint32_t at, eKey key, eVerdict verdict, std::uint32_t left = 0,
                      eFocus focus = eFocus::Control)
{
    const unsigned code = CodeOf(key);
    return {{Step::Down, at, key, code, focus, verdict, left},
            {Step::Up, at + 60, key, code, focus, eVerdict::Taken, 0, verdict != eVerdict::Taken}};
}

Steps Down(std::uint32_t at, eKey key, unsigned code, eVerdict verdict, std::uint32_t left = 0)
{
    return {{Step::Down, at, key, code, eFocus::Control, verdict, left}};
}

Steps Up(std::uint32_t at, unsigned code, bool kept)
{
    return {{Step::Up, at, eKey::Other, code, eFocus::Control, eVerdict::Taken, 0, kept}};
}

// The repeats of a key held down since from, until to: the window system
// repeats a held key after 500 ms, then every 40 ms.
Steps Repeats(std::uint32_t from, std::uint32_t to, eKey key)
{
    Steps steps;
    for (std::uint32_t after = 500; after < to - from; after += 40)
        steps = steps + Down(from + after, key, CodeOf(key), eVerdict::Repeat);
    return steps;
}

// A key held down from..to and let go.
Steps Held(std::uint32_t from, std::uint32_t to, eKey key, eVerdict first, std::uint32_t left = 0)
{
    return Down(from, key, CodeOf(key), first, left) + Repeats(from, to, key) + Up(to, CodeOf(key), true);
}

struct RuleCase
{
    const char* Name;
    Steps Happenings;
};

void PrintTo(const RuleCase& c, std::ostream* out)
{
    *out << c.Name;
}

constexpr std::uint32_t kStart = 5000000;
// Just before the window system's times wrap.
constexpr std::uint32_t kBeforeWrap = 0xFFFFFE00u;

class KeyRuleTest : public testing::TestWithParam<RuleCase>
{
};

TEST_P(KeyRuleTest, TakesTheKeysThatPressButtonsOnlyOnceTheyWereSeen)
{
    CKeyRule rule(1000);
    for (const Step& step : GetParam().Happenings)
    {
        switch (step.What)
        {
        case Step::Arm:
            rule.Arm(step.At);
            break;
        case Step::Settle:
            rule.Settle(step.At);
            break;
        case Step::Down:
        {
            const CKeyRule::SOutcome outcome = rule.Press({step.Key, step.Code, step.At, step.Focus});
            EXPECT_EQ(CKeyRule::Describe(outcome),
                      CKeyRule::Describe({step.Verdict, step.Left, outcome.Guarded}))
                << "key " << step.Code << " down at " << step.At;
            break;
        }
        case Step::Up:
            EXPECT_EQ(rule.Release(step.Code), step.Kept) << "key " << step.Code << " up at " << step.At;
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyRuleTest,
    testing::Values(
        RuleCase{"nothing appeared: every key is taken",
                 Tap(kStart, eKey::Return, eVerdict::Taken) + Tap(kStart + 100, eKey::Space, eVerdict::Taken) +
                     Tap(kStart + 200, eKey::Escape, eVerdict::Taken)},
        RuleCase{"pressed before the window appeared, handled after: not taken",
                 Armed(kStart + 1500) + Tap(kStart, eKey::Return, eVerdict::Before) +
                     Tap(kStart + 400, eKey::Space, eVerdict::Before) +
                     Tap(kStart + 1499, eKey::Escape, eVerdict::Before)},
        RuleCase{"within the moment after it appeared: not taken, and what is left is told",
                 Armed(kStart) + Tap(kStart, eKey::Return, eVerdict::Moment, 1000) +
                     Tap(kStart + 300, eKey::Space, eVerdict::Moment, 700) +
                     Tap(kStart + 999, eKey::Escape, eVerdict::Moment, 1)},
        RuleCase{"once the moment is over: taken",
                 Armed(kStart) + Tap(kStart + 1000, eKey::Return, eVerdict::Taken) +
                     Tap(kStart + 1100, eKey::Space, eVerdict::Taken)},
        RuleCase{"a second arm counts from itself",
                 Armed(kStart) + Tap(kStart + 900, eKey::Return, eVerdict::Moment, 100) + Armed(kStart + 950) +
                     Tap(kStart + 1200, eKey::Return, eVerdict::Moment, 750) +
                     Tap(kStart + 1950, eKey::Return, eVerdict::Taken)},
        RuleCase{"an arm older than the last one changes nothing",
                 Armed(kStart + 500) + Armed(kStart) + Tap(kStart + 200, eKey::Return, eVerdict::Before) +
                     Tap(kStart + 1400, eKey::Return, eVerdict::Moment, 100)},
        RuleCase{"keypad Enter is Return",
                 Armed(kStart) + Down(kStart + 10, eKey::Return, kEnterKey, eVerdict::Moment, 990) +
                     Up(kStart + 50, kEnterKey, true) + Down(kStart + 1010, eKey::Return, kEnterKey, eVerdict::Taken)},
        RuleCase{"other keys act at once",
                 Armed(kStart) + Tap(kStart + 10, eKey::Other, eVerdict::Taken) +
                     Tap(kStart - 10, eKey::Other, eVerdict::Taken)},
        RuleCase{"space typed into a text field right after the window opened is a blank",
                 Armed(kStart) + Tap(kStart + 10, eKey::Space, eVerdict::Taken, 0, eFocus::TextField) +
                     Tap(kStart - 10, eKey::Space, eVerdict::Taken, 0, eFocus::TextField)},
        RuleCase{"Return in a text field presses the window's button: the rule holds",
                 Armed(kStart) + Tap(kStart + 10, eKey::Return, eVerdict::Moment, 990, eFocus::TextField) +
                     Tap(kStart + 20, eKey::Escape, eVerdict::Moment, 980, eFocus::TextField)},
        RuleCase{"Return and space in a text of several lines are typed",
                 Armed(kStart) + Tap(kStart + 10, eKey::Return, eVerdict::Taken, 0, eFocus::TextArea) +
                     Tap(kStart + 20, eKey::Space, eVerdict::Taken, 0, eFocus::TextArea) +
                     Tap(kStart + 30, eKey::Escape, eVerdict::Moment, 970, eFocus::TextArea)},
        RuleCase{"a held key's repeats are never taken, before or long after any window",
                 Held(kStart, kStart + 5000, eKey::Return, eVerdict::Taken) +
                     Held(kStart + 6000, kStart + 7000, eKey::Space, eVerdict::Taken)},
        RuleCase{"a key held across a window that appears: the window takes none of it",
                 Down(kStart, eKey::Space, kSpaceKey, eVerdict::Taken) + Armed(kStart + 300) +
                     Repeats(kStart, kStart + 4000, eKey::Space) + Up(kStart + 4000, kSpaceKey, true) +
                     Tap(kStart + 4500, eKey::Space, eVerdict::Taken)},
        RuleCase{"held from within the moment on: the first press and its repeats are kept",
                 Armed(kStart) + Held(kStart + 200, kStart + 3000, eKey::Escape, eVerdict::Moment, 800) +
                     Tap(kStart + 3500, eKey::Escape, eVerdict::Taken)},
        RuleCase{"a held key repeating while another is tapped",
                 Down(kStart, eKey::Return, kReturnKey, eVerdict::Taken) + Tap(kStart + 100, eKey::Space, eVerdict::Taken) +
                     Down(kStart + 600, eKey::Return, kReturnKey, eVerdict::Repeat) + Up(kStart + 700, kReturnKey, true) +
                     Tap(kStart + 900, eKey::Return, eVerdict::Taken)},
        RuleCase{"a key whose release was lost is pressed anew once its repeats would have come",
                 Down(kStart, eKey::Return, kReturnKey, eVerdict::Taken) +
                     Down(kStart + 4000, eKey::Return, kReturnKey, eVerdict::Taken) +
                     Down(kStart + 4040, eKey::Return, kReturnKey, eVerdict::Repeat)},
        RuleCase{"a release whose press was taken goes to the window",
                 Down(kStart, eKey::Escape, kEscapeKey, eVerdict::Taken) + Armed(kStart + 20) +
                     Up(kStart + 60, kEscapeKey, false) + Up(kStart + 70, kTabKey, false)},
        RuleCase{"the person moved the keys with Tab: Return then is taken",
                 Armed(kStart) + Tap(kStart + 200, eKey::Other, eVerdict::Taken) + Settled(kStart + 200) +
                     Tap(kStart + 300, eKey::Return, eVerdict::Taken)},
        RuleCase{"keys pressed before the person moved the keys stay within the moment",
                 Armed(kStart) + Settled(kStart + 500) + Tap(kStart + 400, eKey::Space, eVerdict::Moment, 100) +
                     Tap(kStart + 600, eKey::Space, eVerdict::Taken)},
        RuleCase{"a move of the keys made before the window appeared does not end its moment",
                 Armed(kStart) + Settled(kStart - 100) + Tap(kStart + 100, eKey::Return, eVerdict::Moment, 900)},
        RuleCase{"the moment wraps with the times",
                 Armed(kBeforeWrap) + Tap(kBeforeWrap + 100, eKey::Return, eVerdict::Moment, 900) +
                     Tap(kBeforeWrap + 800, eKey::Space, eVerdict::Moment, 200) +
                     Tap(kBeforeWrap - 100, eKey::Escape, eVerdict::Before) +
                     Tap(kBeforeWrap + 1000, eKey::Return, eVerdict::Taken)},
        RuleCase{"a held key repeats across the wrap",
                 Held(kBeforeWrap, kBeforeWrap + 1500, eKey::Space, eVerdict::Taken)},
        RuleCase{"a key long after a window appeared (beyond half the times' range) is taken",
                 Armed(kStart) + Tap(kStart + 0x90000000u, eKey::Return, eVerdict::Taken)},
        RuleCase{"a key that waited longer than any program is busy counts as after",
                 Armed(kStart) + Tap(kStart - CKeyRule::kLongestWait - 1, eKey::Return, eVerdict::Taken)}));

TEST(KeyRuleMoment, LastsASecondAndNoLessThanADoubleClick)
{
    EXPECT_EQ(CKeyRule::MomentFor(400), 1000u);
    EXPECT_EQ(CKeyRule::MomentFor(0), 1000u);
    EXPECT_EQ(CKeyRule::MomentFor(-1), 1000u);
    EXPECT_EQ(CKeyRule::MomentFor(1300), 1300u);
    CKeyRule rule(CKeyRule::MomentFor(1300));
    rule.Arm(kStart);
    EXPECT_EQ(CKeyRule::Describe(rule.Press({eKey::Return, kReturnKey, kStart + 1200, eFocus::Control})),
              "ignored moment 100");
}
} // namespace
