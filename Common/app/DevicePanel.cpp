#include "Common/app/DevicePanel.h"

#include "Common/Resources/ResourcePath.h"
#include "Common/model/EditorTemplate.h"
#include "Common/model/IEditorHost.h"

#include <wx/dc.h>
#include <wx/image.h>
#include <wx/log.h>

namespace
{
// The picture's size when there is no background image.
const wxSize kDefaultSize(912, 520);
}

CDevicePanel::CDevicePanel() : m_size(kDefaultSize)
{
    const wxString path = GetResourcePath("Background", "png");
    if (path.empty())
        return;
    wxLogNull quiet;
    wxImage image;
    if (image.LoadFile(path, wxBITMAP_TYPE_ANY))
    {
        m_background = wxBitmap(image);
        m_size = image.GetSize();
    }
}

void CDevicePanel::SetTemplate(CEditorTemplate* editorTemplate)
{
    m_template = editorTemplate;
    m_selection.Clear();
    GetEditorHost().HideEditWindow();
}

bool CDevicePanel::OnMIDIMessage(int, int, int)
{
    return false;
}

void CDevicePanel::StartReceiveAnimation()
{
    m_receiveOn = true;
}

void CDevicePanel::StopReceiveAnimation()
{
    m_receiveOn = false;
}

void CDevicePanel::StartSendAnimation()
{
    m_receiveOn = false;
    m_sendOn = true;
}

void CDevicePanel::StopSendAnimation()
{
    m_sendOn = false;
}

bool CDevicePanel::OnMouseButton(const wxPoint&, bool, bool, bool, bool)
{
    return false;
}

bool CDevicePanel::OnMouseMove(const wxPoint&)
{
    return false;
}

bool CDevicePanel::OnMouseWheel(float)
{
    return false;
}

bool CDevicePanel::OnPageUp()
{
    return false;
}

bool CDevicePanel::OnPageDown()
{
    return false;
}

bool CDevicePanel::SelectNextControl(bool)
{
    return false;
}

bool CDevicePanel::EditSelection()
{
    m_selection.EditSingle();
    return false;
}

bool CDevicePanel::MoveSelection(int)
{
    return false;
}

bool CDevicePanel::Animate(int)
{
    return m_receiveOn || m_sendOn;
}

void CDevicePanel::Draw(wxDC& dc)
{
    dc.Clear();
    if (m_background.IsOk())
        dc.DrawBitmap(m_background, 0, 0, true);
}

bool CDevicePanel::SelectControlByID(int id, bool select)
{
    CBaseControlState* state = m_template ? m_template->GetControl(id) : nullptr;
    if (!state)
        return false;
    const CPlacedControl control(id, state);
    if (select)
        m_selection.Add(control);
    else
        m_selection.Remove(control);
    return true;
}

void CDevicePanel::SelectAll()
{
    if (!m_template)
        return;
    for (int id = 0; id <= m_template->GetMaxControlID(); ++id)
        SelectControlByID(id, true);
}

void CDevicePanel::ShowSelectionInfo() {}

void CDevicePanel::EnableZones(bool) {}

void CDevicePanel::EditZone(int) {}

bool CDevicePanel::AreZonesShown() const
{
    return GetEditorHost().HasKeyboardZones();
}
