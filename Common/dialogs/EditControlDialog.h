#pragma once

#include "Common/model/PlacedControl.h"

#include <memory>
#include <vector>

#include <wx/frame.h>

class CEditPanel;

// The floating control settings window: a stack of edit panels for the
// control selected on the device picture, chosen by the control's kind and
// type. The main window makes one, hidden, and shows and hides it; it is
// never destroyed before the main window.
class CEditControlDialog : public wxFrame
{
public:
    CEditControlDialog();
    explicit CEditControlDialog(wxWindow* parent);
    // The fields let go of their controls first: an entry one still holds
    // is dropped.
    ~CEditControlDialog() override;

    // Binds the window to a copy of the handle; null lets go of the control
    // and of the main window's observers (the panels' only way out of them).
    void SetControl(const CPlacedControl* control);
    const CPlacedControl* GetControl() const { return m_control.get(); }
    // -1 when no control is bound.
    int GetControlID() const { return m_controlID; }

    // Brings the window in line with the control and shows it. The control
    // shown already only has its panels read the state again; another
    // control, or one whose type changed, gets the stack of its kind and
    // type built anew.
    void ShowControl(const CPlacedControl& control);

    // The edit panels of the current stack, top to bottom.
    const std::vector<CEditPanel*>& GetPanels() const { return m_panels; }

    // Hiding the window runs the hide steps. An entry a field still holds
    // goes to its control's template first: once the window is hidden,
    // another template may be shown, or this one freed.
    bool Show(bool show = true) override;
    // What every hide does: the control's name goes into the name history
    // while the control is still the first one selected, then the window
    // and its panels let go of it.
    void ForgetControl();

private:
    void Init();
    void Rebuild(const CPlacedControl& control);
    // The panels' entries are finished, as leaving their fields does.
    void FinishEntries();
    void ReleasePanels();
    // Takes the panels out of the window; they are deleted at the next idle
    // pass, since one of them may be running the handler that got here.
    void RetirePanels();

    void OnClose(wxCloseEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);

    std::unique_ptr<CPlacedControl> m_control;
    int m_controlID = -1;
    std::vector<CEditPanel*> m_panels;

    wxDECLARE_DYNAMIC_CLASS(CEditControlDialog);
};
