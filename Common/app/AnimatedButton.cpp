#include "Common/app/AnimatedButton.h"

#include "Common/app/SelectionFrame.h"

#include <wx/dc.h>

namespace
{
const wxColour kHoverGrey(238, 238, 238);
}

CAnimatedButton::CAnimatedButton(const wxRect& rect, int period) : CToggleButton(rect, *wxWHITE), m_period(period) {}

bool CAnimatedButton::Animate(int elapsed)
{
    // Only the time since the last step is kept, so a long run cannot
    // overflow the count.
    m_elapsed += elapsed;
    if (m_elapsed <= m_period)
        return false;
    if (m_rising)
    {
        if (m_level + 1 > kMaxLevel)
            m_rising = false;
        else
            ++m_level;
    }
    else
    {
        if (m_level - 1 < 0)
            m_rising = true;
        else
            --m_level;
    }
    m_elapsed = 0;
    return m_on;
}

void CAnimatedButton::Draw(wxDC& dc)
{
    if (m_on)
    {
        const unsigned char glow = static_cast<unsigned char>(10 * m_level);
        DrawSelectionFrame(dc, m_rect, false, wxColour(200 + glow, glow, glow), 2);
    }
    else if (m_hovered)
    {
        DrawSelectionFrame(dc, m_rect, false, kHoverGrey, 2);
    }
}
