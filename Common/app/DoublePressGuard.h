#pragma once

#include <wx/gdicmn.h>

class wxMouseEvent;
class wxWindow;

// Keeps every press of a double press on the button where it began. A
// window that moves its buttons between two presses (a row of progress
// controls that goes once a transfer ends) would otherwise have the second
// press of a double click land on the button that took the first one's
// place, and click it.
class CDoublePressGuard
{
public:
    // Watches the buttons under window as they are now.
    explicit CDoublePressGuard(wxWindow& window);
    CDoublePressGuard(const CDoublePressGuard&) = delete;
    CDoublePressGuard& operator=(const CDoublePressGuard&) = delete;

private:
    void OnPress(wxMouseEvent& event);

    // The button the last presses began on, when and where (screen) the
    // last of them was.
    const wxWindow* m_button = nullptr;
    long m_time = 0;
    wxPoint m_where;
};
