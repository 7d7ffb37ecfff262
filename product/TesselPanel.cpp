#include "product/TesselPanel.h"

#include "Common/app/ControlButton.h"
#include "Common/app/KeyboardZoneStrip.h"
#include "Common/model/EditorTemplate.h"
#include "Common/model/IEditorHost.h"
#include "Common/model/PlacedControl.h"

#include <memory>

namespace
{
constexpr int kRowLength = 8;
constexpr int kRowPitch = 54;
// The six LCD text boxes show one line of up to this many characters.
constexpr int kTextFieldLength = 8;

const wxRect kReceiveRect(493, 299, 38, 23);
const wxRect kSendRect(545, 299, 38, 23);
const wxRect kZonesToggleRect(195, 383, 38, 23);
const wxColour kLightFrame(238, 238, 238);
const wxColour kDimFrame(221, 221, 221);

struct SSingleControl
{
    int ID;
    const char* Name;
    int Kind;
    wxPoint Position;
    wxPoint LabelOffset;
    const wxColour& FrameColour;
    int TextLength; // characters of a text box; 0 for the other kinds
};

// In the order they are made: the list order decides overlaps and ties.
const SSingleControl kSingles[] = {
    {57, "Forward", kPanelKindButton, {514, 376}, {7, 2}, kLightFrame, 0},
    {56, "Rewind", kPanelKindButton, {460, 376}, {7, 2}, kLightFrame, 0},
    {58, "Stop", kPanelKindButton, {569, 376}, {7, 2}, kLightFrame, 0},
    {59, "Play", kPanelKindButton, {622, 376}, {7, 2}, kLightFrame, 0},
    {61, "Loop", kPanelKindButton, {676, 376}, {7, 2}, kLightFrame, 0},
    {60, "Record", kPanelKindButton, {730, 376}, {7, 2}, kLightFrame, 0},
    {63, "Expression Pedal", kPanelKindPedal, {841, 372}, {3, -1}, kLightFrame, 0},
    {62, "Sustain Pedal", kPanelKindPedal, {787, 372}, {3, -1}, kLightFrame, 0},
    {65, "Mod Wheel", kPanelKindText, {11, 391}, {3, 3}, kLightFrame, 3},
    {68, "Pad Y1", kPanelKindText, {11, 436}, {2, 3}, kLightFrame, 2},
    {69, "Pad Y2", kPanelKindText, {11, 461}, {2, 3}, kDimFrame, 2},
    {64, "Pitch Bend", kPanelKindText, {64, 421}, {21, -8}, kLightFrame, 2},
    {66, "Pad X1", kPanelKindText, {64, 485}, {22, -8}, kDimFrame, 2},
    {67, "Pad X2", kPanelKindText, {64, 497}, {22, -8}, kDimFrame, 2},
};
}

CTesselPanel::CTesselPanel()
{
    m_receiveButton.SetRect(kReceiveRect);
    m_sendButton.SetRect(kSendRect);
    m_zonesToggle.SetRect(kZonesToggleRect);
    m_stripOrigin = wxPoint(211, 436);
    m_zoneTextOrigin = wxPoint(269, 374);
    m_onOffPosition = wxPoint(209, 410);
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
    m_keyboardShown = true;
    m_sendButtonShown = true;
    FitMainWindow();
    m_currentBackground = &m_background;
    m_receiveButton.SetRect(kReceiveRect);

    m_zonesToggle.SetOn(m_template->ZonesEnabled());
    m_zonesToggle.SetPressed(false);
    if (m_keyboardStrip)
    {
        for (int i = 0; i < CKeyboardZoneStrip::kZoneCount; ++i)
            m_keyboardStrip->SetZone(m_template->GetKeyboardZone(i), i);
    }

    AddButtonRow(24, 17, 10, "Left Top Button");
    AddKnobRow(8, 16, 65, "Encoder");
    AddButtonRow(32, 17, 142, "Left Middle Button");
    AddKnobRow(0, 16, 204, "Pot");
    AddDrumPadRow(70, 16, 281);
    AddSliderRow(16, 459, 14);
    AddButtonRow(40, 460, 142, "Right Top Button");
    AddButtonRow(48, 460, 212, "Right Bottom Button");

    for (const SSingleControl& single : kSingles)
    {
        const bool textField = single.Kind == kPanelKindText;
        AddControl(single.ID, single.Position, single.Kind, single.Name, single.LabelOffset, single.FrameColour,
                   textField, textField ? kTextFieldLength : -1, single.TextLength);
    }
}

void CTesselPanel::AddButtonRow(int firstID, int x, int y, const wxString& stem)
{
    AddRow(firstID, x, y, kPanelKindButton, "%s %d", stem, wxPoint(7, 3));
}

void CTesselPanel::AddKnobRow(int firstID, int x, int y, const wxString& stem)
{
    AddRow(firstID, x, y, kPanelKindKnob, "%s %d", stem, wxPoint(8, 3));
}

void CTesselPanel::AddSliderRow(int firstID, int x, int y)
{
    AddRow(firstID, x, y, kPanelKindSlider, "Slider %d", wxEmptyString, wxPoint(8, 6));
}

void CTesselPanel::AddDrumPadRow(int firstID, int x, int y)
{
    AddRow(firstID, x, y, kPanelKindPad, "Drumpad %d", wxEmptyString, wxPoint(8, 8));
}

void CTesselPanel::AddRow(int firstID, int x, int y, int kind, const wxString& nameFormat, const wxString& stem,
                          const wxPoint& labelOffset)
{
    for (int n = 1; n <= kRowLength; ++n)
    {
        const wxString name =
            stem.empty() ? wxString::Format(nameFormat, n) : wxString::Format(nameFormat, stem, n);
        AddControl(firstID + n - 1, wxPoint(x + kRowPitch * (n - 1), y), kind, name, labelOffset, kLightFrame, false,
                   -1, 0);
    }
}

void CTesselPanel::AddControl(int id, const wxPoint& position, int kind, const wxString& name,
                              const wxPoint& labelOffset, const wxColour& frameColour, bool textField, int nameLength,
                              int textLength)
{
    auto control = std::make_unique<CPlacedControl>(id, m_template->GetControl(id));
    AddButton(std::make_unique<CControlButton>(position, kind, std::move(control), name, wxEmptyString, labelOffset,
                                               frameColour, textField, *wxBLACK, nameLength, 0, false, textLength));
}
