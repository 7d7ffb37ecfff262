#pragma once

#include "Common/app/ToggleButton.h"

// A toggle button whose frame pulses red while it is on: the panel's
// receive and send lights. The pulse steps one brightness level per period
// of the elapsed time the panel feeds it, up to 4 and back down to 0.
class CAnimatedButton : public CToggleButton
{
public:
    static constexpr int kMaxLevel = 4;

    CAnimatedButton(const wxRect& rect, int period);

    // Adds the elapsed milliseconds; once more than a period has passed
    // since the last step, steps the pulse. True when it stepped while on.
    bool Animate(int elapsed);
    void Draw(wxDC& dc) override;

    int GetLevel() const { return m_level; }
    int GetPeriod() const { return m_period; }

private:
    int m_level = 0;
    int m_period;
    int m_elapsed = 0;
    bool m_rising = true;
};
