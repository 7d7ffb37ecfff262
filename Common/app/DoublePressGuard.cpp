#include "Common/app/DoublePressGuard.h"

#include <wx/anybutton.h>
#include <wx/event.h>
#include <wx/settings.h>

#include <cstdlib>

namespace
{
// The toolkit's own limits of a double click, or the usual ones.
int Setting(wxSystemMetric metric, int fallback)
{
    const int value = wxSystemSettings::GetMetric(metric);
    return value > 0 ? value : fallback;
}

void Watch(wxWindow& parent, CDoublePressGuard& guard, void (CDoublePressGuard::*handler)(wxMouseEvent&))
{
    for (wxWindow* child : parent.GetChildren())
    {
        if (dynamic_cast<wxAnyButton*>(child))
        {
            child->Bind(wxEVT_LEFT_DOWN, handler, &guard);
            child->Bind(wxEVT_LEFT_DCLICK, handler, &guard);
        }
        Watch(*child, guard, handler);
    }
}
} // namespace

CDoublePressGuard::CDoublePressGuard(wxWindow& window)
{
    Watch(window, *this, &CDoublePressGuard::OnPress);
}

void CDoublePressGuard::OnPress(wxMouseEvent& event)
{
    const auto* button = dynamic_cast<const wxWindow*>(event.GetEventObject());
    if (!button)
    {
        event.Skip();
        return;
    }
    const long time = event.GetTimestamp();
    const wxPoint where = button->ClientToScreen(event.GetPosition());
    const bool sameDoublePress = m_button && time >= m_time &&
                                 time - m_time <= Setting(wxSYS_DCLICK_MSEC, 400) &&
                                 std::abs(where.x - m_where.x) <= Setting(wxSYS_DCLICK_X, 5) &&
                                 std::abs(where.y - m_where.y) <= Setting(wxSYS_DCLICK_Y, 5);
    m_time = time;
    m_where = where;
    if (sameDoublePress && button != m_button)
    {
        // Not skipped: the toolkit's button never sees the press, so its
        // release is no click.
        return;
    }
    m_button = button;
    event.Skip();
}
