#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The one rule for the keys that press buttons and answer questions
// (Return, keypad Enter, space and Escape), for every window of the
// program. Windows and questions can appear, and the keys can move to a
// button, under a person's hands: a key pressed before that happened is
// never taken by what shows now, nor is one pressed within a moment after
// it (people who see nothing happen press again within a second or so),
// nor a held key's repeats. Other keys act at once.
//
// Times are the window system's own: milliseconds that wrap at 2^32, as its
// key events carry them. A key is told apart by the code of the key on the
// keyboard.
class CKeyRule
{
public:
    enum class eKey
    {
        Other,
        Return, // keypad Enter too
        Space,
        Escape,
    };
    // What has the keys: space types a blank in a text field, Return a new
    // line in a text of several lines; there the rule leaves those keys be.
    enum class eFocus
    {
        Control,
        TextField,
        TextArea,
    };
    enum class eVerdict
    {
        Taken,
        Before, // pressed before what shows now appeared or took the keys
        Moment, // pressed within the moment after it did
        Repeat, // a held key repeating
    };

    struct SPress
    {
        eKey Key = eKey::Other;
        unsigned Code = 0;
        std::uint32_t Time = 0;
        eFocus Focus = eFocus::Control;
    };
    struct SOutcome
    {
        eVerdict Verdict = eVerdict::Taken;
        // For Moment: how long the moment still lasts after the press.
        std::uint32_t Left = 0;
        // The rule applies to this key where it was pressed.
        bool Guarded = false;

        bool Kept() const { return Verdict != eVerdict::Taken; }
    };

    // Not shorter than this, nor than a double click.
    static constexpr std::uint32_t kShortestMoment = 1000;
    // A key still down and pressed again within this long of its last press
    // is repeating: the window system repeats a held key after well under
    // a second, and then many times a second.
    static constexpr std::uint32_t kRepeatGap = 2000;
    // Keys wait this long at most for a busy program: one pressed longer
    // before what appeared is taken for one pressed long after it, as the
    // times wrap.
    static constexpr std::uint32_t kLongestWait = 10 * 60 * 1000;

    explicit CKeyRule(std::uint32_t moment = kShortestMoment);

    // The moment for the window system's double-click time (milliseconds;
    // 0 or less when unknown).
    static std::uint32_t MomentFor(int doubleClickTime);
    std::uint32_t GetMoment() const { return m_moment; }

    // A window or question appeared, or the keys moved to something, at
    // now: keys pressed before now, and for a moment after, are not taken.
    void Arm(std::uint32_t now);
    // The person moved the keys themself (Tab, an arrow, a click) at when:
    // they look at what has them now, and the moment is over.
    void Settle(std::uint32_t when);
    // A key pressed: whether what has the keys takes it.
    SOutcome Press(const SPress& press);
    // Whether the rule saw this key go down and not yet up.
    bool IsDown(unsigned code) const { return m_down.count(code) != 0; }
    // The keys the rule saw go down and not yet up.
    std::vector<unsigned> KeysDown() const;
    // A key let go: whether its last press was kept from the window, so
    // that its release is too.
    bool Release(unsigned code);

    // "taken", "ignored before", "ignored moment 640", "ignored repeat".
    static std::string Describe(const SOutcome& outcome);

private:
    struct SDown
    {
        std::uint32_t LastPress = 0;
        bool Kept = false;
    };

    static bool Applies(const SPress& press);
    // Whether a press is the key held down, repeating; notes it down.
    bool IsRepeat(const SPress& press);

    std::uint32_t m_moment;
    bool m_armed = false;
    // The last time something appeared or took the keys, and when its
    // moment ends (sooner once the person moved the keys themself).
    std::uint32_t m_since = 0;
    std::uint32_t m_until = 0;
    // The keys down now, by code.
    std::map<unsigned, SDown> m_down;
};
