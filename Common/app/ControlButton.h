#pragma once

#include "Common/app/ControlSpinner.h"
#include "Common/app/PanelKinds.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <memory>

class CBaseControlState;
class CPlacedControl;
class wxDC;

// Panel geometry in the toolkit's types.
inline wxPoint ToWx(SPanelPoint point) { return {point.X, point.Y}; }
inline wxRect ToWx(const SPanelRect& rect) { return {rect.X, rect.Y, rect.Width, rect.Height}; }

// The picture of one control on the device panel: the rectangle that the
// mouse hits and the frames are drawn on, and the LCD label under it. Not a
// window; the panel draws it and tests the mouse against it.
class CControlButton
{
public:
    // Takes the placed control. The text-field flag, name length,
    // abbreviation mode and plug-in-name flag go to the label; textLength
    // (characters) sizes a text-kind button.
    CControlButton(const wxPoint& position, int kind, std::unique_ptr<CPlacedControl> control, const wxString& name,
                   const wxString& parameterText, const wxPoint& labelOffset, const wxColour& frameColour,
                   bool textField, const wxColour& labelFrameColour, int nameLength, int abbreviationMode,
                   bool usePluginName, int textLength);
    virtual ~CControlButton();
    CControlButton(const CControlButton&) = delete;
    CControlButton& operator=(const CControlButton&) = delete;

    virtual CBaseControlState* GetState();
    virtual int GetID() const;
    virtual void DrawHoverFrame(wxDC& dc, const wxPoint& offset);
    virtual void DrawSelectedFrame(wxDC& dc, const wxPoint& offset);
    virtual void DrawLabel(wxDC& dc, const wxColour& textColour, const wxPoint& offset);
    virtual void DrawFrame(wxDC& dc, const wxColour& colour, const wxPoint& offset);

    // The name, " - " and the parameter text when there is one, and a
    // line end.
    wxString GetDescription() const;
    // The main window's tool tip describes the control the mouse came onto.
    void UpdateToolTip();

    // Left and top edges inside, right and bottom edges outside.
    bool Contains(const wxPoint& point) const { return m_rect.Contains(point); }
    const wxRect& GetRect() const { return m_rect; }
    wxPoint GetCentre() const { return {m_rect.x + m_rect.width / 2, m_rect.y + m_rect.height / 2}; }
    int GetKind() const { return m_kind; }
    const wxString& GetName() const { return m_name; }
    const wxString& GetParameterText() const { return m_parameterText; }
    const wxColour& GetFrameColour() const { return m_frameColour; }
    const wxPoint& GetLabelOffset() const { return m_labelOffset; }
    CPlacedControl& GetPlacedControl() { return *m_control; }
    const CPlacedControl& GetPlacedControl() const { return *m_control; }
    CControlSpinner& GetLabel() { return m_label; }

private:
    wxRect m_rect;
    int m_kind;
    std::unique_ptr<CPlacedControl> m_control;
    CControlSpinner m_label;
    wxPoint m_labelOffset;
    wxString m_name;
    wxString m_parameterText;
    wxColour m_frameColour;
    // Black: no frame around the label.
    wxColour m_labelFrameColour;
};
