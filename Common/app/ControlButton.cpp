#include "Common/app/ControlButton.h"

#include "Common/app/EditorApp.h"
#include "Common/app/LCDFont.h"
#include "Common/app/MainFrame.h"
#include "Common/app/PanelCanvas.h"
#include "Common/app/Preferences.h"
#include "Common/app/SelectionFrame.h"
#include "Common/model/BaseControlState.h"
#include "Common/model/PlacedControl.h"

#include <wx/dc.h>
#include <wx/tooltip.h>

namespace
{
constexpr int kToolTipDelay = 300;

wxRect Moved(const wxRect& rect, const wxPoint& offset)
{
    return {rect.GetPosition() + offset, rect.GetSize()};
}
}

CControlButton::CControlButton(const wxPoint& position, int kind, std::unique_ptr<CPlacedControl> control,
                               const wxString& name, const wxString& parameterText, const wxPoint& labelOffset,
                               const wxColour& frameColour, bool textField, const wxColour& labelFrameColour,
                               int nameLength, int abbreviationMode, bool usePluginName, int textLength)
    : m_kind(kind), m_control(std::move(control)),
      m_label(m_control.get(), textField, nameLength, abbreviationMode, usePluginName), m_labelOffset(labelOffset),
      m_name(name), m_parameterText(parameterText), m_frameColour(frameColour), m_labelFrameColour(labelFrameColour)
{
    // Text boxes are sized by the loaded font's cell, which is square.
    const SPanelRect outer = PanelOuterRect({position.x, position.y}, kind, textLength, CLCDFont::GetCellSize().x);
    m_label.SetPosition(ToWx(PanelLabelPosition(outer, {labelOffset.x, labelOffset.y})));
    m_rect = ToWx(PanelFrameRect(outer, kind));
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
    const CMainFrame* frame = wxGetApp().GetMainWindow();
    wxWindow* window = frame ? frame->GetPanelCanvas() : nullptr;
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
