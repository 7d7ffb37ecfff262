#include "Common/app/KeyPressGuard.h"

#include <wx/event.h>
#include <wx/settings.h>

#include <algorithm>
#include <utility>

namespace
{
std::function<CKeyPressGuard::Clock::time_point()> s_clock;

CKeyPressGuard::Clock::time_point Now()
{
    return s_clock ? s_clock() : CKeyPressGuard::Clock::now();
}

// The keys that press a button; 0 for any other key, or one held with Ctrl
// or Alt, which presses none.
int WatchedKey(const wxKeyEvent& event)
{
    if (event.HasAnyModifiers())
        return 0;
    switch (const int key = event.GetKeyCode())
    {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
    case WXK_SPACE:
    case WXK_NUMPAD_SPACE:
    case WXK_ESCAPE:
        return key;
    default:
        return 0;
    }
}
} // namespace

void CKeyPressGuard::SetClock(std::function<Clock::time_point()> now)
{
    s_clock = std::move(now);
}

std::chrono::milliseconds CKeyPressGuard::Moment()
{
    return std::max(kMoment, std::chrono::milliseconds(wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC)));
}

bool CKeyPressGuard::Swallows(const wxKeyEvent& event)
{
    const int key = WatchedKey(event);
    const Clock::time_point now = Now();
    if (key == 0)
    {
        m_lastKey = 0;
        return false;
    }
    if (key == m_guardedKey)
    {
        // A key held down stays taken for as long as it is held, and a
        // moment after. Its repeats are told by their pace: the toolkit
        // does not mark them here.
        const bool held = now - m_guardedPress <= kRepeatWithin;
        if (held || now - m_guardedSince <= Moment())
        {
            if (held)
                m_guardedSince = now;
            m_guardedPress = now;
            return true;
        }
    }
    m_lastKey = key;
    m_lastPress = now;
    return false;
}

void CKeyPressGuard::Arm()
{
    const Clock::time_point now = Now();
    // Started or ended otherwise (a click, the device): the next press of
    // any key is meant for what shows now.
    if (m_lastKey == 0 || now - m_lastPress > kCauseWithin)
    {
        m_guardedKey = 0;
        return;
    }
    m_guardedKey = m_lastKey;
    m_guardedSince = now;
    m_guardedPress = m_lastPress;
}
