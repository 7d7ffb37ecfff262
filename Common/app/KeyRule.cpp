#include "Common/app/KeyRule.h"

#include <algorithm>

namespace
{
// Times wrap at 2^32: how far later is after than before, negative when it
// is earlier.
std::int32_t Since(std::uint32_t before, std::uint32_t after)
{
    return static_cast<std::int32_t>(after - before);
}
} // namespace

CKeyRule::CKeyRule(std::uint32_t moment) : m_moment(moment)
{
}

std::uint32_t CKeyRule::MomentFor(int doubleClickTime)
{
    return std::max(kShortestMoment, static_cast<std::uint32_t>(std::max(doubleClickTime, 0)));
}

void CKeyRule::Arm(std::uint32_t now)
{
    // What appeared last counts: an older moment that outlasts it does not.
    if (m_armed && Since(m_since, now) < 0)
        return;
    m_armed = true;
    m_since = now;
    m_until = now + m_moment;
}

void CKeyRule::Settle(std::uint32_t when)
{
    // Moved before it all appeared: the person did not see it yet.
    if (!m_armed || Since(m_since, when) < 0)
        return;
    if (Since(when, m_until) > 0)
        m_until = when;
}

bool CKeyRule::Applies(const SPress& press)
{
    switch (press.Key)
    {
    case eKey::Return:
        return press.Focus != eFocus::TextArea;
    case eKey::Space:
        return press.Focus == eFocus::Control;
    case eKey::Escape:
        return true;
    case eKey::Other:
        break;
    }
    return false;
}

bool CKeyRule::IsRepeat(const SPress& press)
{
    if (press.Key == eKey::Other)
        return false;
    const auto [down, fresh] = m_down.try_emplace(press.Code);
    // A key whose release never came (let go in another program) is pressed
    // anew once its repeats would have come long ago.
    const bool repeat = !fresh && press.Time - down->second.LastPress <= kRepeatGap;
    down->second.LastPress = press.Time;
    return repeat;
}

CKeyRule::SOutcome CKeyRule::Press(const SPress& press)
{
    SOutcome outcome;
    outcome.Guarded = Applies(press);
    const bool repeat = IsRepeat(press);
    if (outcome.Guarded)
    {
        if (repeat)
        {
            outcome.Verdict = eVerdict::Repeat;
        }
        else if (m_armed)
        {
            const std::int32_t after = Since(m_since, press.Time);
            if (after < 0 && static_cast<std::uint32_t>(-static_cast<std::int64_t>(after)) <= kLongestWait)
            {
                outcome.Verdict = eVerdict::Before;
            }
            else if (after >= 0 && Since(press.Time, m_until) > 0)
            {
                outcome.Verdict = eVerdict::Moment;
                outcome.Left = m_until - press.Time;
            }
            else
            {
                // Past the moment: later keys need not look back.
                m_armed = false;
            }
        }
    }
    if (press.Key != eKey::Other)
        m_down[press.Code].Kept = outcome.Kept();
    return outcome;
}

std::vector<unsigned> CKeyRule::KeysDown() const
{
    std::vector<unsigned> codes;
    for (const auto& [code, down] : m_down)
        codes.push_back(code);
    return codes;
}

bool CKeyRule::Release(unsigned code)
{
    const auto down = m_down.find(code);
    if (down == m_down.end())
        return false;
    const bool kept = down->second.Kept;
    m_down.erase(down);
    return kept;
}

std::string CKeyRule::Describe(const SOutcome& outcome)
{
    switch (outcome.Verdict)
    {
    case eVerdict::Taken:
        return "taken";
    case eVerdict::Before:
        return "ignored before";
    case eVerdict::Moment:
        return "ignored moment " + std::to_string(outcome.Left);
    case eVerdict::Repeat:
        return "ignored repeat";
    }
    return "taken";
}
