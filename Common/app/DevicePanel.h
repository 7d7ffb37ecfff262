#pragma once

#include "Common/app/AnimatedButton.h"
#include "Common/app/IExpandCallback.h"
#include "Common/app/Selection.h"
#include "Common/app/ToggleButton.h"

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/cursor.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <memory>
#include <vector>

class CControlButton;
class CEditorTemplate;
class IDeviceTransfers;
class CKeyboardZoneStrip;
class wxDC;

// A press or release of a mouse button on the panel. A double click is a
// release too; the right button is only ever pressed.
struct SPanelClick
{
    enum eKind
    {
        kPress,
        kRelease,
        kDoubleClick,
        kRightPress,
    };

    wxPoint Point;
    eKind Kind = kPress;
    bool CommandKey = false;

    bool IsUp() const { return Kind == kRelease || Kind == kDoubleClick; }
};

// The on-screen picture of the device that fills the main window. Not a
// window of its own: the main window forwards its mouse, wheel and key
// events here, lets it animate, has it draw into the window's back buffer
// and passes it incoming short MIDI messages. The panel turns clicks,
// drags, drops, the rubber band and the navigation keys into selection
// changes and undoable commands on the current template.
//
// Abstract: a product binds the template and places the control buttons.
class CDevicePanel : public IExpandCallback
{
public:
    enum eDirection : int
    {
        kUp = 0,
        kDown = 1,
        kLeft = 2,
        kRight = 3,
    };

    static constexpr int kReceivePeriod = 100;
    static constexpr int kSendPeriod = 50;
    // A zone line: "ZONE n:", then from these offsets the port letters and
    // the low and the high note. The notes stand a little apart, so that
    // four-character texts in the LCD font's 6-pixel cells read as words.
    static constexpr int kZoneLineHeight = 15;
    static constexpr int kZonePortsX = 50;
    static constexpr int kZoneLowNoteX = 84;
    static constexpr int kZoneHighNoteX = 116;

    CDevicePanel();
    virtual ~CDevicePanel();
    CDevicePanel(const CDevicePanel&) = delete;
    CDevicePanel& operator=(const CDevicePanel&) = delete;

    // Who runs the transfers the receive and send buttons ask for; not
    // owned. Without one the buttons only light up.
    void SetTransfers(IDeviceTransfers* transfers) { m_transfers = transfers; }

    // IExpandCallback: the window takes the panel's size again and every
    // label is redrawn.
    void OnExpand() override;
    void OnCollapse() override;

    // Shows this template and rebuilds the buttons for it; null shows none.
    virtual void SetTemplate(CEditorTemplate* editorTemplate) = 0;
    // A short MIDI message came in; true when the picture changed.
    virtual bool OnMIDIMessage(int status, int data1, int data2);
    virtual void StartReceiveAnimation();
    virtual void StopReceiveAnimation();
    virtual void StartSendAnimation();

    // Mouse and keys. Each is true when the picture needs repainting.
    virtual bool OnMouseButton(const SPanelClick& click);
    virtual bool OnMouseMove(const wxPoint& point);
    // Tab and Shift+Tab: the next or previous control that has a button.
    virtual bool SelectNextControl(bool forward);
    // With one control selected, shows its edit pages; true when anything
    // was selected.
    virtual bool EditSelection();
    // The arrow keys: the nearest control in the direction.
    virtual bool MoveSelection(eDirection direction);

    // Steps the transfer lights by the elapsed milliseconds; true when a
    // light that is on stepped.
    virtual bool Animate(int elapsed);
    // Draws the whole picture; nothing while the buttons are rebuilt.
    virtual void Draw(wxDC& dc);
    virtual CEditorTemplate* GetTemplate() = 0;
    // The zones switch and the receive and send buttons.
    virtual void OnWidgetClick(const wxPoint& point, bool up);
    virtual bool OnWidgetHover(const wxPoint& point);

    void DeleteButtons();
    // Adds the control with this ID to the selection (its name goes to the
    // status bar) or takes it out; false when no button has the ID.
    bool SelectControlByID(int id, bool select);
    void SelectAll();
    // A message box listing the selected controls.
    void ShowSelectionInfo();
    // Switches the template's keyboard zones on or off as one undo step.
    void EnableZones(bool enable);
    void EditZone(int zone);
    void StopSendAnimation();
    bool AreZonesShown() const;

    CControlButton* FindButton(int id) const;
    // The centre of the control's button; (0, 0) when it has none.
    wxPoint GetControlCentre(int id) const;

    // Dragging controls onto other controls.
    void BeginDrag();
    bool CanDrop() const;
    // Pastes (copy, or a dragged fixed control), swaps or moves the dragged
    // control onto the target, then selects the target.
    void Drop(bool copy);
    void SetTarget(CControlButton* button);
    void UpdateRubberBand(const wxPoint& point);
    // The control nearest to start in the direction, skipping from; from
    // when there is none. cone: only within 45 degrees of the direction.
    int FindNearestControl(int from, const wxPoint& start, eDirection direction, bool cone) const;
    static bool IsInDirection(const wxPoint& from, const wxPoint& to, eDirection direction, bool cone);
    void DrawButtons(wxDC& dc);
    void DrawZoneTexts(wxDC& dc);

    // A text that the panel writes in the LCD font, and where.
    struct SPanelText
    {
        wxString Text;
        wxPoint Position;
    };
    // The four zone lines, four texts each; none while the zones are hidden.
    std::vector<SPanelText> GetZoneTexts();
    // "ON" while the template's zones are on, else "OFF"; drawn only while
    // the zones are shown.
    SPanelText GetOnOffText();

    CSelection& GetSelection() { return m_selection; }
    const CSelection& GetSelection() const { return m_selection; }
    const CSelection& GetTargets() const { return m_targets; }
    // The controls being dragged; null when no drag is in progress.
    const CSelection* GetDragCopy() const { return m_dragCopy.get(); }
    // A press began a drag that its release ends: of controls, of a rubber
    // band or of a keyboard zone's bar.
    bool IsDragging() const;
    bool IsOverOther() const { return m_overOther; }
    bool IsBandActive() const { return m_bandActive; }
    const wxRect& GetBandRect() const { return m_bandRect; }
    int GetHoverID() const { return m_hoverID; }
    const std::vector<std::unique_ptr<CControlButton>>& GetButtons() const { return m_buttons; }

    // The size of the picture, the main window's client area.
    int GetWidth() const { return m_panelWidth; }
    int GetHeight() const { return m_panelHeight; }

    CKeyboardZoneStrip* GetKeyboardStrip() const { return m_keyboardStrip.get(); }
    const CAnimatedButton& GetReceiveButton() const { return m_receiveButton; }
    const CAnimatedButton& GetSendButton() const { return m_sendButton; }
    const CToggleButton& GetZonesToggle() const { return m_zonesToggle; }
    bool IsReceiveAnimationOn() const { return m_receiveButton.IsOn(); }
    bool IsSendAnimationOn() const { return m_sendButton.IsOn(); }
    // A transfer light pulses: Animate has work.
    bool IsAnimating() const { return IsReceiveAnimationOn() || (m_sendButtonShown && IsSendAnimationOn()); }

protected:
    void AddButton(std::unique_ptr<CControlButton> button);
    void SetDrawingEnabled(bool enabled) { m_drawingEnabled = enabled; }
    // The window's client area follows the panel's size.
    void FitMainWindow();
    // Lets go of everything that points into the template shown so far: the
    // selection, the target, a drag and a rubber band.
    void ForgetControls();

    std::unique_ptr<CKeyboardZoneStrip> m_keyboardStrip;
    wxPoint m_stripOrigin;
    wxPoint m_zoneTextOrigin;
    wxPoint m_onOffPosition;
    bool m_sendButtonShown = true;
    bool m_keyboardShown = true;
    const wxBitmap* m_currentBackground = nullptr;
    wxBitmap m_background;
    CAnimatedButton m_receiveButton;
    CAnimatedButton m_sendButton;
    CToggleButton m_zonesToggle;
    wxColour m_textColour = *wxBLACK;

private:
    // The point in the keyboard strip's own coordinates.
    wxPoint ToStrip(const wxPoint& point) const { return point - m_stripOrigin; }
    // The arrow, or the no-entry sign over a target that refuses a drop.
    void SetCursor(bool allowed);
    void SetStatusText(const wxString& text) const;
    bool AreTemplateZonesOn();

    IDeviceTransfers* m_transfers = nullptr;
    std::vector<std::unique_ptr<CControlButton>> m_buttons;
    CSelection m_selection;
    CSelection m_targets;
    std::unique_ptr<CSelection> m_dragCopy;
    bool m_overOther = false;
    bool m_bandActive = false;
    wxPoint m_bandAnchor;
    wxRect m_bandRect;
    CSelection m_bandStartSelection;
    int m_hoverID = -1;
    int m_panelWidth = 0;
    int m_panelHeight = 0;
    bool m_drawingEnabled = false;
    wxCursor m_arrowCursor;
    wxCursor m_noEntryCursor;
    bool m_noEntryShown = false;
};
