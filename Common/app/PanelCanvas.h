#pragma once

#include <wx/bitmap.h>
#include <wx/stopwatch.h>
#include <wx/window.h>

class CDevicePanel;
class CMainFrame;

// The window the device panel is drawn in and takes its input through: the
// main window's one child, filling its client area. It takes the keyboard
// focus, so that the navigation keys reach the panel; a key it does not use
// goes on to the menus' accelerators.
class CPanelCanvas : public wxWindow
{
public:
    CPanelCanvas(CMainFrame& frame, CDevicePanel& panel);

    // What the last paint drew: the canvas as it is on screen.
    const wxBitmap& GetBackBuffer() const { return m_backBitmap; }
    // Draws the current picture into the back buffer; false while the
    // canvas has no size.
    bool RenderBackBuffer();

    // Steps the panel's animations by the time since the last step; true
    // when the picture changed.
    bool Animate();
    // The next step counts from now.
    void RestartAnimationClock() { m_stopwatch.Start(); }
    // The idle pass's look at the pointer: a button pressed on the canvas
    // and released outside it ends the panel's drag or band there.
    void PollPointer();
    // A button pressed on the canvas is still held.
    bool IsPressedInside() const { return m_pressedInside; }

    // Tab and the arrows stay with the panel; the toolkit would move the
    // focus with them.
    bool AcceptsFocusFromKeyboard() const override { return true; }

private:
    bool HasTemplate() const;

    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnLeftDClick(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);

    CMainFrame& m_frame;
    CDevicePanel& m_panel;
    // The picture is drawn here first, then copied in one step.
    wxBitmap m_backBitmap;
    wxStopWatch m_stopwatch;
    // A Ctrl+` cycle through the open templates is in progress.
    bool m_cycling = false;
    bool m_pressedInside = false;
};
