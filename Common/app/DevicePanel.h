#pragma once

// Stand-in for the device panel: the picture of the device that fills the
// main window. It keeps the calls the main window makes of it, the
// selection and the transfer animations' on and off; the control buttons,
// hit tests, dragging and drawing of the controls come with the panel
// itself.

#include "Common/app/Selection.h"

#include <wx/bitmap.h>
#include <wx/gdicmn.h>

class CEditorTemplate;
class wxDC;

class CDevicePanel
{
public:
    CDevicePanel();
    virtual ~CDevicePanel() = default;
    CDevicePanel(const CDevicePanel&) = delete;
    CDevicePanel& operator=(const CDevicePanel&) = delete;

    // Shows this template (null: none); clears the selection.
    virtual void SetTemplate(CEditorTemplate* editorTemplate);
    virtual CEditorTemplate* GetTemplate() { return m_template; }

    // A short MIDI message came in; true when the picture changed.
    virtual bool OnMIDIMessage(int status, int data1, int data2);
    virtual void StartReceiveAnimation();
    virtual void StopReceiveAnimation();
    virtual void StartSendAnimation();
    void StopSendAnimation();

    // Mouse and keys; each is true when the picture needs repainting.
    virtual bool OnMouseButton(const wxPoint& point, bool commandKey, bool doubleClick, bool up, bool right);
    virtual bool OnMouseMove(const wxPoint& point);
    virtual bool OnMouseWheel(float rotation);
    virtual bool OnPageUp();
    virtual bool OnPageDown();
    virtual bool SelectNextControl(bool forward);
    virtual bool EditSelection();
    virtual bool MoveSelection(int direction);

    // Steps the animations by the elapsed milliseconds; true when one ran.
    virtual bool Animate(int elapsed);
    virtual void Draw(wxDC& dc);
    virtual void ShowAudioFXSettings() {}

    // Adds the control with this ID to the selection or takes it out.
    bool SelectControlByID(int id, bool select);
    void SelectAll();
    void ShowSelectionInfo();
    void EnableZones(bool enable);
    void EditZone(int zone);
    bool AreZonesShown() const;

    CSelection& GetSelection() { return m_selection; }
    const CSelection& GetSelection() const { return m_selection; }

    // The size of the picture; the main window's client area.
    int GetWidth() const { return m_size.x; }
    int GetHeight() const { return m_size.y; }

    bool IsReceiveAnimationOn() const { return m_receiveOn; }
    bool IsSendAnimationOn() const { return m_sendOn; }

private:
    CEditorTemplate* m_template = nullptr;
    CSelection m_selection;
    wxBitmap m_background;
    wxSize m_size;
    bool m_receiveOn = false;
    bool m_sendOn = false;
};
