#include "product/TesselPanel.h"

#include "Common/app/ControlButton.h"
#include "Common/app/KeyboardZoneStrip.h"
#include "Common/model/EditorTemplate.h"
#include "Common/model/IEditorHost.h"
#include "Common/model/PlacedControl.h"
#include "product/TesselLayout.h"

#include <memory>

namespace
{
const wxColour kLightFrame(238, 238, 238);
const wxColour kDimFrame(221, 221, 221);
}

CTesselPanel::CTesselPanel()
{
    using namespace TesselLayout;
    m_receiveButton.SetRect(ToWx(kReceiveRect));
    m_sendButton.SetRect(ToWx(kSendRect));
    m_zonesToggle.SetRect(ToWx(kZonesToggleRect));
    m_stripOrigin = ToWx(kStripOrigin);
    m_zoneTextOrigin = ToWx(kZoneTextOrigin);
    m_onOffPosition = ToWx(kOnOffPosition);
}

CTesselPanel::~CTesselPanel() = default;

void CTesselPanel::SetTemplate(CEditorTemplate* editorTemplate)
{
    SetDrawingEnabled(false);
    m_template = editorTemplate;
    ForgetControls();
    GetEditorHost().HideEditWindow();
    DeleteButtons();
    if (!m_template)
    {
        // Nothing may point into a template that is going away.
        if (m_keyboardStrip)
        {
            for (int i = 0; i < CKeyboardZoneStrip::kZoneCount; ++i)
                m_keyboardStrip->SetZone(nullptr, i);
        }
        return;
    }
    BuildControls();
    SetDrawingEnabled(true);
}

void CTesselPanel::BuildControls()
{
    using namespace TesselLayout;
    m_keyboardShown = true;
    m_sendButtonShown = true;
    FitMainWindow();
    m_currentBackground = &m_background;
    m_receiveButton.SetRect(ToWx(kReceiveRect));

    m_zonesToggle.SetOn(m_template->ZonesEnabled());
    m_zonesToggle.SetPressed(false);
    if (m_keyboardStrip)
    {
        for (int i = 0; i < CKeyboardZoneStrip::kZoneCount; ++i)
            m_keyboardStrip->SetZone(m_template->GetKeyboardZone(i), i);
    }

    for (const SRow& row : kRows)
    {
        const int x = row.Position.X, y = row.Position.Y;
        switch (row.Kind)
        {
        case kPanelKindButton:
            AddButtonRow(row.FirstID, x, y, row.Stem);
            break;
        case kPanelKindKnob:
            AddKnobRow(row.FirstID, x, y, row.Stem);
            break;
        case kPanelKindSlider:
            AddSliderRow(row.FirstID, x, y);
            break;
        case kPanelKindPad:
            AddDrumPadRow(row.FirstID, x, y);
            break;
        default:
            break;
        }
    }

    for (const SSingle& single : kSingles)
    {
        const bool textField = single.Kind == kPanelKindText;
        AddControl(single.ID, ToWx(single.Position), single.Kind, single.Name, ToWx(single.LabelOffset),
                   single.DimFrame ? kDimFrame : kLightFrame, textField, textField ? kTextFieldLength : -1,
                   single.TextLength);
    }
}

void CTesselPanel::AddButtonRow(int firstID, int x, int y, const wxString& stem)
{
    AddRow(firstID, x, y, kPanelKindButton, "%s %d", stem);
}

void CTesselPanel::AddKnobRow(int firstID, int x, int y, const wxString& stem)
{
    AddRow(firstID, x, y, kPanelKindKnob, "%s %d", stem);
}

void CTesselPanel::AddSliderRow(int firstID, int x, int y)
{
    AddRow(firstID, x, y, kPanelKindSlider, "Slider %d", wxEmptyString);
}

void CTesselPanel::AddDrumPadRow(int firstID, int x, int y)
{
    AddRow(firstID, x, y, kPanelKindPad, "Drumpad %d", wxEmptyString);
}

void CTesselPanel::AddRow(int firstID, int x, int y, int kind, const wxString& nameFormat, const wxString& stem)
{
    using namespace TesselLayout;
    for (int n = 0; n < kRowLength; ++n)
    {
        const wxString name =
            stem.empty() ? wxString::Format(nameFormat, n + 1) : wxString::Format(nameFormat, stem, n + 1);
        AddControl(firstID + n, ToWx(RowPosition({x, y}, n)), kind, name, ToWx(RowLabelOffset(kind)), kLightFrame, false,
                   -1, 0);
    }
}

void CTesselPanel::AddControl(int id, const wxPoint& position, int kind, const wxString& name,
                              const wxPoint& labelOffset, const wxColour& frameColour, bool textField, int nameLength,
                              int textLength)
{
    auto control = std::make_unique<CPlacedControl>(*m_template, id);
    AddButton(std::make_unique<CControlButton>(position, kind, std::move(control), name, wxEmptyString, labelOffset,
                                               frameColour, textField, *wxBLACK, nameLength, 0, false, textLength));
}
