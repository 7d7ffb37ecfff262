#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>

class wxDC;

// A drawn rectangle on the device panel that can be hovered, pressed and
// switched on and off (the keyboard-zones switch). Not a window: the panel
// forwards the mouse to it. The on-state itself is not drawn here; the
// panel writes it next to the button.
class CToggleButton
{
public:
    CToggleButton(const wxRect& rect, const wxColour& frameColour);
    virtual ~CToggleButton() = default;
    CToggleButton(const CToggleButton&) = default;
    CToggleButton& operator=(const CToggleButton&) = default;

    // A release inside after a press inside switches the button over and
    // is true; anything else is false.
    bool OnMouseButton(const wxPoint& point, bool up);
    // Whether the hover state changed; leaving the rectangle forgets a press.
    bool OnMouseMove(const wxPoint& point);
    virtual void Draw(wxDC& dc);

    const wxRect& GetRect() const { return m_rect; }
    void SetRect(const wxRect& rect) { m_rect = rect; }
    bool IsOn() const { return m_on; }
    void SetOn(bool on) { m_on = on; }
    bool IsHovered() const { return m_hovered; }
    bool IsPressed() const { return m_pressed; }
    void SetPressed(bool pressed) { m_pressed = pressed; }
    const wxColour& GetFrameColour() const { return m_frameColour; }

protected:
    wxRect m_rect;
    bool m_on = false;
    bool m_hovered = false;
    bool m_pressed = false;
    // Would make the frame red; nothing sets it on this panel.
    bool m_highlighted = false;
    wxColour m_frameColour;
};
