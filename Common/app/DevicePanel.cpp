#include "Common/app/DevicePanel.h"

#include "Common/Resources/ResourcePath.h"
#include "Common/app/Clipboard.h"
#include "Common/app/ControlButton.h"
#include "Common/app/EditorApp.h"
#include "Common/app/IDeviceTransfers.h"
#include "Common/app/KeyboardZoneStrip.h"
#include "Common/app/LCDFont.h"
#include "Common/app/LoadImageQuietly.h"
#include "Common/app/MainFrame.h"
#include "Common/app/PanelCanvas.h"
#include "Common/dialogs/EditControlDialog.h"
#include "Common/model/BaseControlState.h"
#include "Common/model/EditorTemplate.h"
#include "Common/model/EnableZonesCommand.h"
#include "Common/model/KeyboardZone.h"
#include "midi/MIDIManager.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/pen.h>
#include <wx/tooltip.h>

#include <algorithm>
#include <cstdlib>

namespace
{
constexpr int kSpacing = 1;
constexpr int kOffShift = 3; // "OFF" is one letter longer than "ON"
constexpr int kInfoListLength = 10;
constexpr long long kFarAway = 10000000;
const wxColour kBandGrey(68, 68, 68);

wxString PortLetters(const CKeyboardZone& zone)
{
    wxString letters;
    if (GetEditorHost().HasUSBPort2())
    {
        letters += zone.EnableUSBPort ? "A" : "-";
        letters += zone.EnableUSBPort2 ? "B" : "-";
    }
    else
    {
        letters += zone.EnableUSBPort ? "U" : "-";
    }
    letters += zone.EnableMIDIPort1 ? "1" : "-";
    letters += zone.EnableMIDIPort2 ? "2" : "-";
    return letters;
}

CMainFrame* MainWindow()
{
    return wxGetApp().GetMainWindow();
}

bool IsEditWindowShown()
{
    const CMainFrame* window = MainWindow();
    return window && window->GetEditControlDialog() && window->GetEditControlDialog()->IsShown();
}
}

CDevicePanel::CDevicePanel()
    : m_receiveButton(wxRect(), kReceivePeriod), m_sendButton(wxRect(), kSendPeriod),
      m_zonesToggle(wxRect(), *wxWHITE), m_arrowCursor(wxCURSOR_ARROW), m_noEntryCursor(wxCURSOR_NO_ENTRY)
{
    if (GetEditorHost().HasKeyboardZones())
        m_keyboardStrip = std::make_unique<CKeyboardZoneStrip>(GetResourcePath("Keyboard", "png"));

    // A missing picture is not reported: the panel is then empty.
    const wxImage image = LoadImageQuietly(GetResourcePath("Background", "png"));
    if (image.IsOk())
    {
        m_background = wxBitmap(image);
        m_currentBackground = &m_background;
        m_panelWidth = image.GetWidth();
        m_panelHeight = image.GetHeight();
    }
}

CDevicePanel::~CDevicePanel() = default;

// ---- Expansion ---------------------------------------------------------------

void CDevicePanel::OnExpand()
{
    FitMainWindow();
    for (const auto& button : m_buttons)
        button->GetLabel().SetRedraw();
}

void CDevicePanel::OnCollapse()
{
    OnExpand();
}

void CDevicePanel::FitMainWindow()
{
    if (CMainFrame* window = MainWindow())
        window->SetClientSize(m_panelWidth, m_panelHeight);
}

// ---- Buttons and selection -------------------------------------------------

void CDevicePanel::AddButton(std::unique_ptr<CControlButton> button)
{
    m_buttons.push_back(std::move(button));
}

void CDevicePanel::DeleteButtons()
{
    m_buttons.clear();
}

void CDevicePanel::ForgetControls()
{
    m_selection.Clear();
    m_targets.Clear();
    m_dragCopy.reset();
    m_overOther = false;
    m_bandActive = false;
    m_bandStartSelection.Clear();
    // The next hover describes the new template's control, also when the
    // pointer has not left the old one's place.
    m_hoverID = -1;
}

CControlButton* CDevicePanel::FindButton(int id) const
{
    const auto found = std::find_if(m_buttons.begin(), m_buttons.end(),
                                    [id](const auto& button) { return button->GetID() == id; });
    return found == m_buttons.end() ? nullptr : found->get();
}

wxPoint CDevicePanel::GetControlCentre(int id) const
{
    const CControlButton* button = FindButton(id);
    return button ? button->GetCentre() : wxPoint(0, 0);
}

void CDevicePanel::SetStatusText(const wxString& text) const
{
    if (CMainFrame* window = MainWindow())
        window->SetPassingStatus(text);
}

bool CDevicePanel::SelectControlByID(int id, bool select)
{
    CControlButton* button = FindButton(id);
    if (!button)
        return false;
    if (select)
    {
        m_selection.Add(button->GetPlacedControl());
        if (const CBaseControlState* state = button->GetState())
            SetStatusText(state->GetDisplayName());
    }
    else
    {
        m_selection.Remove(button->GetPlacedControl());
    }
    return true;
}

void CDevicePanel::SelectAll()
{
    for (const auto& button : m_buttons)
        m_selection.Add(button->GetPlacedControl());
}

void CDevicePanel::ShowSelectionInfo()
{
    const auto& selected = m_selection.Controls();
    const int count = static_cast<int>(selected.size());
    const auto description = [this](const CPlacedControl& control) {
        const CControlButton* button = FindButton(control.GetID());
        return button ? button->GetDescription() : wxString();
    };
    wxString text;
    if (count > 1)
        text = wxString::Format("%d controls selected:\n\n", count);
    for (int i = 0; i < std::min(count, kInfoListLength); ++i)
        text += description(*selected[static_cast<std::size_t>(i)]);
    if (count > kInfoListLength)
        text += "\n .......\n\n" + description(*selected.back());
    CEditorApp::ShowMessageBox(text, "Selection info", wxOK | wxCENTRE);
}

void CDevicePanel::SetTarget(CControlButton* button)
{
    m_targets.Clear();
    if (button)
        m_targets.Add(button->GetPlacedControl());
    if (m_dragCopy && m_overOther && !CanDrop())
        m_targets.Clear();
}

// ---- Keyboard zones --------------------------------------------------------

bool CDevicePanel::AreZonesShown() const
{
    return GetEditorHost().HasKeyboardZones() && m_keyboardShown && m_keyboardStrip;
}

void CDevicePanel::EnableZones(bool enable)
{
    if (!AreZonesShown())
        return;
    m_zonesToggle.SetOn(enable);
    m_zonesToggle.SetPressed(false);
    if (CEditorTemplate* editorTemplate = GetTemplate())
        editorTemplate->Submit(std::make_unique<CEnableZonesCommand>(editorTemplate, enable));
}

void CDevicePanel::EditZone(int zone)
{
    if (AreZonesShown())
        m_keyboardStrip->EditZone(zone);
}

bool CDevicePanel::OnMIDIMessage(int status, int data1, int data2)
{
    if (!AreZonesShown())
        return false;
    if (status == 0x90)
    {
        m_keyboardStrip->OnNoteOn(data1, data2);
        return true;
    }
    if (status == 0x80)
    {
        m_keyboardStrip->OnNoteOff(data1, data2);
        return true;
    }
    return false;
}

// ---- Transfer lights -------------------------------------------------------

void CDevicePanel::StartReceiveAnimation()
{
    m_receiveButton.SetOn(true);
    m_receiveButton.SetPressed(false);
}

void CDevicePanel::StopReceiveAnimation()
{
    m_receiveButton.SetOn(false);
}

void CDevicePanel::StartSendAnimation()
{
    m_receiveButton.SetOn(false);
    m_sendButton.SetOn(true);
}

void CDevicePanel::StopSendAnimation()
{
    if (!m_sendButtonShown)
        return;
    m_sendButton.SetOn(false);
    m_sendButton.SetPressed(false);
}

bool CDevicePanel::Animate(int elapsed)
{
    bool redraw = m_receiveButton.Animate(elapsed);
    if (m_sendButtonShown && m_sendButton.Animate(elapsed))
        redraw = true;
    return redraw;
}

// ---- Mouse -----------------------------------------------------------------

void CDevicePanel::SetCursor(bool allowed)
{
    CMainFrame* frame = MainWindow();
    wxWindow* window = frame ? frame->GetPanelCanvas() : nullptr;
    if (!window)
        return;
    // Setting the same cursor again would cost a round trip per motion.
    const bool noEntry = !allowed;
    if (noEntry == m_noEntryShown && window->GetCursor().IsOk())
        return;
    m_noEntryShown = noEntry;
    window->SetCursor(noEntry ? m_noEntryCursor : m_arrowCursor);
}

bool CDevicePanel::OnMouseMove(const wxPoint& point)
{
    bool redraw = false;
    if (AreZonesShown() && !(m_dragCopy && m_overOther))
    {
        const bool moved = m_keyboardStrip->Drag(point.x - m_stripOrigin.x);
        if (m_keyboardStrip->GetDraggedZone() >= 0)
            return moved;
    }

    m_targets.Clear();
    if (m_dragCopy && m_overOther)
        GetEditorHost().HideEditWindow();

    const auto hit = std::find_if(m_buttons.begin(), m_buttons.end(),
                                  [&point](const auto& button) { return button->Contains(point); });
    if (hit != m_buttons.end())
    {
        CControlButton& button = **hit;
        SetTarget(&button);
        if (button.GetID() != m_hoverID)
        {
            button.UpdateToolTip();
            m_hoverID = button.GetID();
            if (const CBaseControlState* state = button.GetState())
                SetStatusText(state->GetDisplayName());
            redraw = true;
        }
    }
    else
    {
        if (m_hoverID != -1)
            redraw = true;
        m_hoverID = -1;
        // Tool tips stay on only over the settings window.
        bool overSettings = false;
        if (CMainFrame* window = MainWindow(); window && IsEditWindowShown())
            overSettings = window->GetEditControlDialog()->GetScreenRect().Contains(window->ClientToScreen(point));
        wxToolTip::Enable(overSettings);
    }

    if (m_dragCopy)
    {
        const int dragged = m_dragCopy->GetCount() == 1 ? m_dragCopy->Controls().front()->GetID() : -1;
        const bool onItself = m_targets.GetCount() == 1 && m_targets.Controls().front()->GetID() == dragged;
        m_overOther = m_dragCopy->GetCount() == 1 && !onItself;
        if (m_overOther)
            SetCursor(CanDrop());
    }
    else
    {
        SetCursor(true);
        if (OnWidgetHover(point))
            redraw = true;
    }

    if (m_bandActive)
    {
        UpdateRubberBand(point);
        redraw = true;
    }
    return redraw;
}

bool CDevicePanel::IsDragging() const
{
    return m_dragCopy || m_bandActive || (m_keyboardStrip && m_keyboardStrip->GetDraggedZone() >= 0);
}

bool CDevicePanel::OnMouseButton(const SPanelClick& click)
{
    const wxPoint& point = click.Point;
    const bool commandKey = click.CommandKey;
    const bool doubleClick = click.Kind == SPanelClick::kDoubleClick;
    const bool up = click.IsUp();
    const bool right = click.Kind == SPanelClick::kRightPress;
    OnMouseMove(point);
    CEditorTemplate* editorTemplate = GetTemplate();

    if (up)
    {
        if (AreZonesShown())
        {
            if (!right && !doubleClick)
                m_keyboardStrip->EndDrag();
            if (doubleClick)
                m_keyboardStrip->OnDoubleClick(ToStrip(point));
        }
        if (m_dragCopy)
            Drop(commandKey);
        m_bandActive = false;
    }
    else if (!right && AreZonesShown() && editorTemplate && editorTemplate->ZonesEnabled())
    {
        // Only bars that are drawn can be caught.
        m_keyboardStrip->BeginDrag(ToStrip(point));
    }

    bool edit = doubleClick || IsEditWindowShown();
    if (commandKey)
        edit = false;

    bool handled = false;
    if (!m_dragCopy && !up)
    {
        if (commandKey)
        {
            const bool onlySelected = m_selection.GetCount() == 1 && m_selection == m_targets;
            if (!m_targets.IsEmpty() && !onlySelected)
            {
                const CPlacedControl& target = *m_targets.Controls().front();
                if (m_selection.Contains(target))
                    m_selection.Remove(target);
                else
                    m_selection.Add(target);
                handled = true;
            }
        }
        else
        {
            m_selection = m_targets;
        }
    }

    if (m_selection.GetCount() != 1)
        GetEditorHost().HideEditWindow();
    m_dragCopy.reset();

    if (!handled)
    {
        const bool single = m_selection.GetCount() == 1;
        const bool onSelected = single && m_targets.GetCount() == 1 &&
                                m_targets.Controls().front()->GetID() == m_selection.Controls().front()->GetID();
        if (single && up && edit)
        {
            m_selection.Controls().front()->ShowInEditWindow(false);
        }
        else if (single && !up && !doubleClick && !right && onSelected)
        {
            BeginDrag();
        }
        else if (!up && !right)
        {
            m_bandActive = true;
            m_bandStartSelection = m_selection;
            m_bandAnchor = point;
            m_bandRect = wxRect(point, wxSize(0, 0));
        }
    }

    OnWidgetClick(point, up);
    // Last: what arrived during a drag may show another template now.
    if (up && !IsDragging())
    {
        if (CMainFrame* window = MainWindow())
            window->OnPanelDragEnded();
    }
    return true;
}

void CDevicePanel::UpdateRubberBand(const wxPoint& point)
{
    m_bandRect = wxRect(std::min(m_bandAnchor.x, point.x), std::min(m_bandAnchor.y, point.y),
                        std::abs(point.x - m_bandAnchor.x), std::abs(point.y - m_bandAnchor.y));
    for (const auto& button : m_buttons)
    {
        const CPlacedControl& control = button->GetPlacedControl();
        // A band without width or height meets nothing.
        const bool under = m_bandRect.width > 0 && m_bandRect.height > 0 && m_bandRect.Intersects(button->GetRect());
        if (under != m_bandStartSelection.Contains(control))
            m_selection.Add(control);
        else
            m_selection.Remove(control);
    }
}

// ---- Dragging controls -----------------------------------------------------

void CDevicePanel::BeginDrag()
{
    CEditorTemplate* editorTemplate = GetTemplate();
    if (!editorTemplate)
        return;
    m_dragCopy = std::make_unique<CSelection>();
    for (const auto& control : m_selection.Controls())
        m_dragCopy->Add(CPlacedControl(*editorTemplate, control->GetID()));
    m_overOther = false;
}

bool CDevicePanel::CanDrop() const
{
    if (!m_dragCopy || m_targets.IsEmpty())
        return false;
    const CBaseControlState* target = m_targets[0].GetState();
    if (target && target->GetControlType() == kControlTypeDisabled)
        return m_dragCopy->CanPaste(m_targets);
    // A configured target swaps, so each side must take the other's state.
    return m_dragCopy->CanPaste(m_targets) && m_targets.CanPaste(*m_dragCopy);
}

void CDevicePanel::Drop(bool copy)
{
    CEditorTemplate* editorTemplate = GetTemplate();
    if (editorTemplate && CanDrop())
    {
        const int targetID = m_targets[0].GetID();
        if (m_targets != *m_dragCopy)
        {
            std::unique_ptr<CMetaCommand> command;
            const CBaseControlState* target = m_targets[0].GetState();
            if (m_dragCopy->HasFixedControl() || copy)
            {
                CopySelection(*m_dragCopy);
                command = PasteSelection(m_targets);
            }
            else if (target && target->GetControlType() != kControlTypeDisabled)
            {
                command = SwapControls(*m_dragCopy, m_targets);
            }
            else
            {
                command = MoveControl(*m_dragCopy, m_targets);
            }
            editorTemplate->Submit(std::move(command));
        }
        m_selection.Clear();
        SelectControlByID(targetID, true);
    }
    SetCursor(true);
    m_targets.Clear();
    m_dragCopy.reset();
}

// ---- Widgets ---------------------------------------------------------------

void CDevicePanel::OnWidgetClick(const wxPoint& point, bool up)
{
    CEditorTemplate* editorTemplate = GetTemplate();
    // Undo and redo change the template's zones behind the switch's back.
    if (!up && editorTemplate)
        m_zonesToggle.SetOn(editorTemplate->ZonesEnabled());
    if (m_zonesToggle.OnMouseButton(point, up) && editorTemplate &&
        m_zonesToggle.IsOn() != editorTemplate->ZonesEnabled())
        EnableZones(m_zonesToggle.IsOn());

    if (MIDIManager::GetInputIndex() >= 0 && m_receiveButton.OnMouseButton(point, up) && m_transfers)
    {
        if (m_receiveButton.IsOn())
            m_transfers->Listen();
        else
            m_transfers->StopListening(true);
    }
    if (MIDIManager::GetOutputIndex() >= 0 && m_sendButtonShown && m_sendButton.OnMouseButton(point, up) &&
        m_sendButton.IsOn() && m_transfers)
        m_transfers->Upload();
}

bool CDevicePanel::OnWidgetHover(const wxPoint& point)
{
    bool changed = m_zonesToggle.OnMouseMove(point);
    if (MIDIManager::GetInputIndex() >= 0 && m_receiveButton.OnMouseMove(point))
        changed = true;
    if (MIDIManager::GetOutputIndex() >= 0 && m_sendButtonShown && m_sendButton.OnMouseMove(point))
        changed = true;
    return changed;
}

// ---- Keys ------------------------------------------------------------------

bool CDevicePanel::SelectNextControl(bool forward)
{
    const CEditorTemplate* editorTemplate = GetTemplate();
    if (!editorTemplate)
        return false;
    int id = forward ? 0 : editorTemplate->GetMaxControlID();
    if (!m_selection.IsEmpty())
        id = editorTemplate->GetNextControlID(m_selection.Controls().front()->GetID(), forward);
    m_selection.Clear();
    // Every ID once at most, in case no button is left.
    for (int tries = 0; tries <= editorTemplate->GetMaxControlID() + 1; ++tries)
    {
        if (SelectControlByID(id, true))
            break;
        id = editorTemplate->GetNextControlID(id, forward);
    }
    return true;
}

bool CDevicePanel::EditSelection()
{
    if (m_selection.GetCount() == 1)
        m_selection.Controls().front()->ShowInEditWindow(false);
    return !m_selection.IsEmpty();
}

bool CDevicePanel::MoveSelection(eDirection direction)
{
    if (m_selection.IsEmpty())
        return SelectControlByID(0, true);
    const int from = m_selection.Controls().back()->GetID();
    if (!FindButton(from))
        return false;
    const wxPoint start = GetControlCentre(from);
    int to = FindNearestControl(from, start, direction, true);
    if (to == from)
        to = FindNearestControl(from, start, direction, false);
    m_selection.Clear();
    SelectControlByID(to, true);
    return true;
}

int CDevicePanel::FindNearestControl(int from, const wxPoint& start, eDirection direction, bool cone) const
{
    int best = from;
    long long bestDistance = kFarAway;
    for (const auto& button : m_buttons)
    {
        if (button->GetID() == from)
            continue;
        const wxPoint centre = button->GetCentre();
        const long long dx = centre.x - start.x;
        const long long dy = centre.y - start.y;
        const long long distance = dx * dx + dy * dy;
        if (distance < bestDistance && IsInDirection(start, centre, direction, cone))
        {
            best = button->GetID();
            bestDistance = distance;
        }
    }
    return best;
}

bool CDevicePanel::IsInDirection(const wxPoint& from, const wxPoint& to, eDirection direction, bool cone)
{
    const int dx = std::abs(to.x - from.x);
    const int dy = std::abs(to.y - from.y);
    switch (direction)
    {
    case kUp:
        return to.y < from.y && (!cone || dy > dx);
    case kDown:
        return to.y > from.y && (!cone || dy > dx);
    case kLeft:
        return to.x < from.x && (!cone || dx > dy);
    case kRight:
        return to.x > from.x && (!cone || dx > dy);
    default:
        return false;
    }
}

// ---- Drawing ---------------------------------------------------------------

void CDevicePanel::Draw(wxDC& dc)
{
    if (!m_drawingEnabled)
        return;
    // Frames and the band on whole pixels: crisp, not softened.
    if (wxGraphicsContext* context = dc.GetGraphicsContext())
        context->SetAntialiasMode(wxANTIALIAS_NONE);
    if (m_currentBackground && m_currentBackground->IsOk())
        dc.DrawBitmap(*m_currentBackground, 0, 0, true);
    else
        dc.Clear();
    const bool zones = AreZonesShown();
    if (zones)
        m_keyboardStrip->DrawBitmap(m_keyboardStrip->GetKeyboardBitmap(), dc, m_stripOrigin);
    m_receiveButton.Draw(dc);
    if (m_sendButtonShown)
        m_sendButton.Draw(dc);
    DrawButtons(dc);
    if (zones)
    {
        m_zonesToggle.Draw(dc);
        if (AreTemplateZonesOn())
        {
            m_keyboardStrip->Draw(dc, m_stripOrigin);
            DrawZoneTexts(dc);
        }
        const SPanelText onOff = GetOnOffText();
        CLCDFont::DrawString(dc, onOff.Text, onOff.Position, kSpacing, *wxBLACK);
    }
    if (m_bandActive)
    {
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(wxPen(kBandGrey, 1, wxPENSTYLE_DOT));
        dc.DrawRectangle(m_bandRect);
    }
}

void CDevicePanel::DrawButtons(wxDC& dc)
{
    const int hovered = m_targets.GetCount() == 1 ? m_targets.Controls().front()->GetID() : -1;
    const wxPoint origin(0, 0);
    for (const auto& button : m_buttons)
    {
        button->DrawLabel(dc, m_textColour, origin);
        const int id = button->GetID();
        if (id == hovered)
            button->DrawHoverFrame(dc, origin);
        for (const auto& selected : m_selection.Controls())
        {
            if (selected->GetID() == id)
                button->DrawSelectedFrame(dc, origin);
        }
    }
}

void CDevicePanel::DrawZoneTexts(wxDC& dc)
{
    for (const SPanelText& text : GetZoneTexts())
        CLCDFont::DrawString(dc, text.Text, text.Position, kSpacing, *wxBLACK);
}

std::vector<CDevicePanel::SPanelText> CDevicePanel::GetZoneTexts()
{
    std::vector<SPanelText> texts;
    if (!AreZonesShown())
        return texts;
    for (int i = 0; i < CKeyboardZoneStrip::kZoneCount; ++i)
    {
        // While a bar is dragged its texts follow the drag.
        const CKeyboardZone* zone = m_keyboardStrip->GetShownZone(i);
        if (!zone)
            continue;
        const int x = m_zoneTextOrigin.x;
        const int y = m_zoneTextOrigin.y + kZoneLineHeight * i;
        texts.push_back({wxString::Format("ZONE %d:", i + 1), wxPoint(x, y)});
        texts.push_back({PortLetters(*zone), wxPoint(x + kZonePortsX, y)});
        texts.push_back({GetNoteName(zone->LowNote), wxPoint(x + kZoneLowNoteX, y)});
        texts.push_back({GetNoteName(zone->HighNote), wxPoint(x + kZoneHighNoteX, y)});
    }
    return texts;
}

CDevicePanel::SPanelText CDevicePanel::GetOnOffText()
{
    if (AreTemplateZonesOn())
        return {"ON", m_onOffPosition};
    return {"OFF", m_onOffPosition - wxPoint(kOffShift, 0)};
}

bool CDevicePanel::AreTemplateZonesOn()
{
    const CEditorTemplate* editorTemplate = GetTemplate();
    return editorTemplate && editorTemplate->ZonesEnabled();
}
