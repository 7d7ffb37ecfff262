#include "Common/app/ControlButton.h"

#include "Common/app/EditorApp.h"
#include "Common/app/LCDFont.h"
#include "Common/app/MainFrame.h"
#include "Common/app/SelectionFrame.h"
#include "Common/app/Preferences.h"
#include "Common/model/BaseControlState.h"
#include "Common/model/PlacedControl.h"

#include <wx/dc.h>
#include <wx/tooltip.h>

namespace
{
constexpr int kToolTipDelay = 300;

wxRect OuterRect(const wxPoint& position, int kind, int textLength)
{
    if (kind == kPanelKindText)
    {
        // Text boxes hold their characters with a small margin; the cells
        // are square.
        const int cell = CLCDFont::GetCellSize().x;
        return {position.x - 3, position.y - 3, textLength * (cell + 1) + 5, cell + 6};
    }
    return {position, CControlButton::GetKindSize(kind)};
}

wxRect Moved(const wxRect& rect, const wxPoint& offset)
{
    return {rect.GetPosition() + offset, rect.GetSize()};
}
}

wxSize CControlButton::GetKindSize(int kind)
{
    switch (kind)
    {
    case kPanelKindSmall0:
    case kPanelKindSmall1:
    case kPanelKindPedal:
        return {34, 34};
    case kPanelKindTall:
        return {36, 90};
    case kPanelKindFlat:
        return {36, 18};
    case kPanelKindWide:
        return {36, 34};
    case kPanelKindButton:
        return {41, 27};
    case kPanelKindKnob:
        return {43, 44};
    case kPanelKindSlider:
        return {44, 90};
    case kPanelKindPad:
        return {43, 42};
    default:
        return {0, 0};
    }
}

CControlButton::CControlButton(const wxPoint& position, int kind, std::unique_ptr<CPlacedControl> control,
                               const wxString& name, const wxString& parameterText, const wxPoint& labelOffset,
                               const wxColour& frameColour, bool textField, const wxColour& labelFrameColour,
                               int nameLength, int abbreviationMode, bool usePluginName, int textLength)
    : m_rect(OuterRect(position, kind, textLength)), m_kind(kind), m_control(std::move(control)),
      m_label(m_control.get(), textField, nameLength, abbreviationMode, usePluginName), m_labelOffset(labelOffset),
      m_name(name), m_parameterText(parameterText), m_frameColour(frameColour), m_labelFrameColour(labelFrameColour)
{
    // The label hangs below the uninset rectangle.
    m_label.SetPosition(wxPoint(m_rect.x + labelOffset.x, m_rect.y + m_rect.height + labelOffset.y));
    // The frames sit inside the well drawn for the control.
    if (kind != kPanelKindText)
        m_rect = wxRect(m_rect.x + 2, m_rect.y + 2, m_rect.width - 3, m_rect.height - 4);
}

CControlButton::~CControlButton() = default;

CBaseControlState* CControlButton::GetState()
{
    return m_control ? m_control->GetState() : nullptr;
}

int CControlButton::GetID() const
{
    return m_control ? m_control->GetID() : -1;
}

void CControlButton::DrawHoverFrame(wxDC& dc, const wxPoint& offset)
{
    DrawSelectionFrame(dc, Moved(m_rect, offset), false, m_frameColour, 2);
}

void CControlButton::DrawSelectedFrame(wxDC& dc, const wxPoint& offset)
{
    DrawSelectionFrame(dc, Moved(m_rect, offset), true, m_frameColour, 2);
}

void CControlButton::DrawLabel(wxDC& dc, const wxColour& textColour, const wxPoint& offset)
{
    m_label.Draw(dc, offset, textColour);
    if (m_labelFrameColour != *wxBLACK)
        DrawSelectionFrame(dc, Moved(m_rect, offset), false, m_labelFrameColour, 1);
}

void CControlButton::DrawFrame(wxDC& dc, const wxColour& colour, const wxPoint& offset)
{
    DrawSelectionFrame(dc, Moved(m_rect, offset), false, colour, 2);
}

wxString CControlButton::GetDescription() const
{
    wxString text = m_name;
    if (!m_parameterText.empty())
        text += " - " + m_parameterText;
    return text + "\n";
}

void CControlButton::UpdateToolTip()
{
    if (Preferences().ShowCtrlToolTips != 1)
        return;
    CMainFrame* window = wxGetApp().GetMainWindow();
    const CBaseControlState* state = GetState();
    // Switching tool tips off and on again makes the new text show at once.
    wxToolTip::Enable(false);
    wxToolTip::Enable(true);
    if (!window || !state)
        return;
    if (state->GetControlType() != kControlTypeDisabled)
    {
        window->SetToolTip(FormatControlDescription(state->GetDescription()));
        wxToolTip::SetDelay(kToolTipDelay);
    }
    else
    {
        window->SetToolTip(wxEmptyString);
    }
}
