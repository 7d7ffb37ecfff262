#include "Common/app/ToggleButton.h"

#include "Common/app/SelectionFrame.h"

#include <wx/dc.h>

namespace
{
const wxColour kHoverGrey(238, 238, 238);
}

CToggleButton::CToggleButton(const wxRect& rect, const wxColour& frameColour)
    : m_rect(rect), m_frameColour(frameColour)
{
}

bool CToggleButton::OnMouseButton(const wxPoint& point, bool up)
{
    const bool inside = m_rect.Contains(point);
    if (!up)
    {
        m_pressed = inside;
        return false;
    }
    // A release counts only after a press here: the toolkit's double click
    // and the end of a click begun elsewhere are releases without one.
    const bool clicked = inside && m_pressed;
    m_pressed = false;
    if (clicked)
        m_on = !m_on;
    return clicked;
}

bool CToggleButton::OnMouseMove(const wxPoint& point)
{
    const bool hovered = m_rect.Contains(point);
    if (!hovered)
        m_pressed = false;
    const bool changed = hovered != m_hovered;
    m_hovered = hovered;
    return changed;
}

void CToggleButton::Draw(wxDC& dc)
{
    const bool white = m_frameColour == *wxWHITE;
    if (m_hovered)
    {
        if (white)
        {
            DrawSelectionFrame(dc, m_rect, m_highlighted, kHoverGrey, 2);
        }
        else
        {
            DrawSelectionFrame(dc, m_rect, m_highlighted, m_frameColour, 2);
            DrawSelectionFrame(dc, m_rect.Deflate(1), m_highlighted, kHoverGrey, 1);
        }
    }
    else if (!white)
    {
        DrawSelectionFrame(dc, m_rect, m_highlighted, m_frameColour, 2);
    }
}
