#include "Common/app/DevicePanel.h"

#include "Common/app/ControlButton.h"
#include "Common/app/KeyboardZoneStrip.h"
#include "Common/model/EditorTemplate.h"
#include "Common/model/IEditorHost.h"

#include <wx/dc.h>

CDevicePanel::CDevicePanel()
    : m_receiveButton(wxRect(), kReceivePeriod), m_sendButton(wxRect(), kSendPeriod), m_zonesToggle(wxRect(), *wxWHITE)
{
}

CDevicePanel::~CDevicePanel() = default;

void CDevicePanel::OnExpand() {}
void CDevicePanel::OnCollapse() {}
bool CDevicePanel::OnMIDIMessage(int, int, int) { return false; }
void CDevicePanel::StartReceiveAnimation() { m_receiveButton.SetOn(true); }
void CDevicePanel::StopReceiveAnimation() { m_receiveButton.SetOn(false); }
void CDevicePanel::StartSendAnimation()
{
    m_receiveButton.SetOn(false);
    m_sendButton.SetOn(true);
}
void CDevicePanel::StopSendAnimation() { m_sendButton.SetOn(false); }
bool CDevicePanel::OnMouseButton(const wxPoint&, bool, bool, bool, bool) { return true; }
bool CDevicePanel::OnMouseMove(const wxPoint&) { return false; }
bool CDevicePanel::OnMouseWheel(float) { return false; }
bool CDevicePanel::OnPageUp() { return false; }
bool CDevicePanel::OnPageDown() { return false; }
bool CDevicePanel::SelectNextControl(bool) { return true; }
bool CDevicePanel::EditSelection()
{
    m_selection.EditSingle();
    return !m_selection.IsEmpty();
}
bool CDevicePanel::MoveSelection(int) { return false; }
bool CDevicePanel::Animate(int) { return false; }
void CDevicePanel::Draw(wxDC&) {}
void CDevicePanel::DrawExtras(wxDC&) {}
void CDevicePanel::OnWidgetClick(const wxPoint&, bool) {}
bool CDevicePanel::OnWidgetHover(const wxPoint&) { return false; }
void CDevicePanel::DeleteButtons() { m_buttons.clear(); }
bool CDevicePanel::SelectControlByID(int, bool) { return false; }
void CDevicePanel::SelectAll() {}
void CDevicePanel::ShowSelectionInfo() {}
void CDevicePanel::EnableZones(bool) {}
void CDevicePanel::EditZone(int) {}
bool CDevicePanel::AreZonesShown() const { return GetEditorHost().HasKeyboardZones() && m_keyboardShown; }
CControlButton* CDevicePanel::FindButton(int) const { return nullptr; }
wxPoint CDevicePanel::GetControlCentre(int) const { return {0, 0}; }
void CDevicePanel::BeginDrag() {}
bool CDevicePanel::CanDrop() const { return false; }
void CDevicePanel::Drop(bool) {}
void CDevicePanel::SetTarget(CControlButton*) {}
void CDevicePanel::UpdateRubberBand(const wxPoint&) {}
int CDevicePanel::FindNearestControl(int from, const wxPoint&, int, bool) const { return from; }
bool CDevicePanel::IsInDirection(const wxPoint&, const wxPoint&, int, bool) { return false; }
void CDevicePanel::DrawButtons(wxDC&) {}
void CDevicePanel::DrawZoneTexts(wxDC&) {}
void CDevicePanel::AddButton(std::unique_ptr<CControlButton> button) { m_buttons.push_back(std::move(button)); }
void CDevicePanel::FitMainWindow() {}
void CDevicePanel::SetCursor(bool) {}
