#include "Common/app/PanelCanvas.h"

#include "Common/app/AccessibleName.h"
#include "Common/app/DevicePanel.h"
#include "Common/app/EditorApp.h"
#include "Common/app/MainFrame.h"
#include "Common/app/SyxFileDropTarget.h"
#include "Common/dialogs/EditControlDialog.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/utils.h>

namespace
{
const wxColour kBackgroundGrey(170, 170, 170);

CDevicePanel::eDirection DirectionOfArrow(int code)
{
    switch (code)
    {
    case WXK_UP:
        return CDevicePanel::kUp;
    case WXK_DOWN:
        return CDevicePanel::kDown;
    case WXK_LEFT:
        return CDevicePanel::kLeft;
    default:
        return CDevicePanel::kRight;
    }
}
}

CPanelCanvas::CPanelCanvas(CMainFrame& frame, CDevicePanel& panel)
    : wxWindow(&frame, wxID_ANY, wxDefaultPosition, wxSize(panel.GetWidth(), panel.GetHeight()),
               wxWANTS_CHARS | wxBORDER_NONE),
      m_frame(frame), m_panel(panel)
{
    // Painted whole from the back buffer.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetAccessibleName(*this, wxGetApp().GetProductName() + " panel");
    SetDropTarget(new CSyxFileDropTarget(&frame));
    // Makes the tool tip object that the panel's hover texts reuse.
    SetToolTip("\n");
    SetToolTip(wxEmptyString);

    Bind(wxEVT_PAINT, &CPanelCanvas::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CPanelCanvas::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CPanelCanvas::OnLeftUp, this);
    Bind(wxEVT_LEFT_DCLICK, &CPanelCanvas::OnLeftDClick, this);
    Bind(wxEVT_RIGHT_DOWN, &CPanelCanvas::OnRightDown, this);
    Bind(wxEVT_MOTION, &CPanelCanvas::OnMotion, this);
    // The panel turns no wheel; the pointer may have moved with it.
    Bind(wxEVT_MOUSEWHEEL, &CPanelCanvas::OnMotion, this);
    Bind(wxEVT_KEY_DOWN, &CPanelCanvas::OnKeyDown, this);
    Bind(wxEVT_KEY_UP, &CPanelCanvas::OnKeyUp, this);
}

bool CPanelCanvas::HasTemplate() const
{
    return m_frame.GetCurrentTemplate() != nullptr;
}

// ---- Painting ------------------------------------------------------------------

bool CPanelCanvas::Animate()
{
    const long elapsed = m_stopwatch.Time();
    m_stopwatch.Start();
    return m_panel.Animate(static_cast<int>(elapsed));
}

void CPanelCanvas::OnPaint(wxPaintEvent&)
{
    wxPaintDC window(this);
    if (RenderBackBuffer())
        window.DrawBitmap(m_backBitmap, 0, 0);
}

bool CPanelCanvas::RenderBackBuffer()
{
    const wxSize size = GetClientSize();
    if (size.x <= 0 || size.y <= 0)
        return false;
    const bool hasTemplate = HasTemplate();
    if (hasTemplate)
        Animate();
    if (!m_backBitmap.IsOk() || m_backBitmap.GetSize() != size)
        m_backBitmap.Create(size, wxDisplayDepth());
    wxMemoryDC buffer(m_backBitmap);
    buffer.SetBackground(wxBrush(kBackgroundGrey));
    if (hasTemplate)
        m_panel.Draw(buffer);
    else
        buffer.Clear();
    return true;
}

// ---- Mouse ---------------------------------------------------------------------

void CPanelCanvas::PollPointer()
{
    // One query of the pointer: position and buttons from the same moment.
    const wxMouseState mouse = wxGetMouseState();
    const wxPoint position = ScreenToClient(mouse.GetPosition());
    const bool buttonDown = mouse.ButtonIsDown(wxMOUSE_BTN_ANY);
    if (wxRect(GetClientSize()).Contains(position))
    {
        m_pressedInside = buttonDown;
        return;
    }
    if (m_panel.OnMouseMove(position))
        m_frame.UpdateSelectionState();
    // Ends drags and rubber bands released outside the window.
    if (m_pressedInside && !buttonDown)
    {
        m_panel.OnMouseButton({position, SPanelClick::kRelease});
        m_pressedInside = false;
    }
}

void CPanelCanvas::OnLeftDown(wxMouseEvent& event)
{
    // A click gives the panel the keys back (after the settings window had them).
    SetFocus();
    if (!HasTemplate())
        return;
    m_panel.OnMouseButton({event.GetPosition(), SPanelClick::kPress, event.CmdDown()});
    m_frame.UpdateSelectionState();
}

void CPanelCanvas::OnLeftUp(wxMouseEvent& event)
{
    if (HasTemplate() && m_panel.OnMouseButton({event.GetPosition(), SPanelClick::kRelease, event.CmdDown()}))
        m_frame.UpdateSelectionState();
}

void CPanelCanvas::OnLeftDClick(wxMouseEvent& event)
{
    if (HasTemplate() && m_panel.OnMouseButton({event.GetPosition(), SPanelClick::kDoubleClick, event.CmdDown()}))
        m_frame.RequestRedraw();
}

void CPanelCanvas::OnRightDown(wxMouseEvent& event)
{
    if (!HasTemplate())
        return;
    // With several controls selected the context menu keeps the selection;
    // the menu is the main window's.
    if (m_panel.GetSelection().GetCount() >= 2)
    {
        event.Skip();
        return;
    }
    if (event.GetPosition() == wxPoint(-1, -1))
        return;
    m_panel.OnMouseButton({event.GetPosition(), SPanelClick::kRightPress, event.CmdDown()});
    Refresh(false);
    Update();
    event.Skip();
}

void CPanelCanvas::OnMotion(wxMouseEvent& event)
{
    if (HasTemplate() && m_panel.OnMouseMove(event.GetPosition()))
        m_frame.UpdateSelectionState();
}

// ---- Keys ----------------------------------------------------------------------

void CPanelCanvas::OnKeyDown(wxKeyEvent& event)
{
    // Without a template every key goes on, so that the accelerators of
    // New and Open still work.
    if (!HasTemplate())
    {
        event.Skip();
        return;
    }
    const int code = event.GetKeyCode();
    if (event.CmdDown() && code == '`')
    {
        const COpenTemplates& open = m_frame.GetOpenTemplates();
        if (open.GetCount() > 1)
        {
            m_cycling = true;
            m_frame.SelectTemplate(open.GetNextIndex());
        }
        return;
    }
    const CEditControlDialog* settings = m_frame.GetEditControlDialog();
    if (settings && settings->IsShown())
    {
        event.Skip();
        return;
    }
    switch (code)
    {
    case WXK_TAB:
        m_panel.SelectNextControl(!event.ShiftDown());
        m_frame.UpdateSelectionState();
        break;
    case WXK_RETURN:
    case WXK_SPACE:
        m_panel.EditSelection();
        break;
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP:
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN:
        // The panel's keys, though this panel has no pages to turn.
        break;
    case WXK_UP:
    case WXK_DOWN:
    case WXK_LEFT:
    case WXK_RIGHT:
        m_panel.MoveSelection(DirectionOfArrow(code));
        m_frame.UpdateSelectionState();
        break;
    default:
        event.Skip();
        break;
    }
}

void CPanelCanvas::OnKeyUp(wxKeyEvent& event)
{
    // Releasing the control key ends a cycle: the template reached becomes
    // the most recently used.
    if (m_cycling && event.GetKeyCode() == WXK_CONTROL)
    {
        m_cycling = false;
        m_frame.MoveCurrentToFront();
        return;
    }
    event.Skip();
}
