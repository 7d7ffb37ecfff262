#pragma once

#include <chrono>
#include <functional>

class wxKeyEvent;

// Keeps a key that started or ended something from doing more when it is
// pressed again at once. A person who sees nothing happen presses the key
// again, and by then the keys may be on another control (Cancel, once a
// transfer runs; the button that starts one, once it has ended), which the
// second press would act on. Watches the keys that press buttons: Return,
// keypad Enter, space and Escape.
//
// The window hands every key press to Swallows first (its char hook) and
// calls Arm whenever something starts or ends.
class CKeyPressGuard
{
public:
    using Clock = std::chrono::steady_clock;

    // A second press within this long of what the first started or ended is
    // taken by it: people who see nothing happen press again within a second
    // or so. Never shorter than the toolkit's double-click time.
    static constexpr std::chrono::milliseconds kMoment{1500};
    // A press counts as the cause of what starts or ends within this long of
    // it: a button pressed with a key acts once the key is released, or a
    // quarter of a second on while it is held.
    static constexpr std::chrono::milliseconds kCauseWithin{1000};
    // Presses of a key this close together are the key held down and
    // repeating: no hand presses a key twice as fast.
    static constexpr std::chrono::milliseconds kRepeatWithin{200};

    CKeyPressGuard() = default;
    CKeyPressGuard(const CKeyPressGuard&) = delete;
    CKeyPressGuard& operator=(const CKeyPressGuard&) = delete;

    // Whether a key press is taken here (the caller lets nobody else have
    // it): the guarded key again within the moment, or held down.
    bool Swallows(const wxKeyEvent& event);
    // Something started or ended now: a watched key pressed just before did
    // it, and is guarded from now on for a moment.
    void Arm();

    // The moment a second press is taken in, as the toolkit's settings make it.
    static std::chrono::milliseconds Moment();
    // Tests put their own clock in place; an empty function restores the
    // real one.
    static void SetClock(std::function<Clock::time_point()> now);

private:
    // The last watched key pressed (0: another key came after it) and when.
    int m_lastKey = 0;
    Clock::time_point m_lastPress;
    // The key that started or ended something, when that happened (or the
    // key was last seen held since), and when the key was last pressed.
    int m_guardedKey = 0;
    Clock::time_point m_guardedSince;
    Clock::time_point m_guardedPress;
};
