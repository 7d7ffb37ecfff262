#pragma once

#include "Common/model/Command.h"

#include <memory>
#include <vector>

#include <wx/panel.h>
#include <wx/xrc/xmlres.h>

class CBaseControlState;
class CEditorTemplate;
class CPlacedControl;
class CTemplateGroupData;
class ICommandCreator;
class NumberTextCtrl;

// One panel of the control settings window. A panel edits the control
// through its own copy of the handle (so always the template's current
// state), reads the state into its widgets whenever it is painted, and
// turns each action on a widget into at most one command for the current
// template.
//
// A new panel is a subclass with its layout (a panel object of the
// "Common" layouts) and its row in the stack table.
class CEditPanel : public wxPanel
{
public:
    ~CEditPanel() override;

    // Loads the panel's layout into parent and sets it up; id, position,
    // size and style come from the layout. False when the layout is missing
    // (the panel then stays empty).
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& position = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    // Edits this control from now on, through a new copy of its handle
    // (a panel whose layout is missing stays unbound).
    void SetControl(const CPlacedControl& control);
    // Unbinds the number fields and lets go of the copy.
    void ReleaseControl();
    const CPlacedControl* GetControl() const { return m_control.get(); }

    // Shows the control's state; nothing without a control.
    void RefreshPanel();

    // The port and channel groups of the current template, which the
    // panels and the zone dialog show for what comes from a group; null
    // when no template is open.
    static const CTemplateGroupData* CurrentGroups();

protected:
    CEditPanel();

    // The name of the panel object in the layouts.
    virtual const char* GetLayoutName() const = 0;
    // Whether a missing layout is reported in the toolkit's log.
    virtual bool LogsMissingLayout() const { return false; }
    // After loading: finds the widgets, installs validators, hides what the
    // product does not have and binds the handlers.
    virtual void CreateControls() = 0;
    // Sizes the loaded panel (inside the window the window's sizer decides).
    virtual void SizeFromLayout();
    // Binds the number fields to the copy (BindNumber) and registers the
    // panel's observers.
    virtual void BindControl() {}
    virtual void ShowState() = 0;

    // A widget of the layout; null when it is missing.
    template <class T>
    T* Find(const char* name)
    {
        return dynamic_cast<T*>(FindWindow(XRCID(name)));
    }
    // Entries of the field become creator's commands for the copy.
    void BindNumber(NumberTextCtrl* field, const ICommandCreator& creator);

    CPlacedControl& Control() { return *m_control; }
    CBaseControlState& State();
    bool HasControl() const { return m_control != nullptr; }
    static void Submit(std::unique_ptr<ICommand> command);
    // Sets a label only when it differs: a new label repaints, and every
    // paint refreshes the panel.
    static void ShowLabel(wxWindow* window, const wxString& label);

private:
    void OnPaint(wxPaintEvent& event);

    std::unique_ptr<CPlacedControl> m_control;
    std::vector<NumberTextCtrl*> m_numbers;
    bool m_loaded = false;

    wxDECLARE_ABSTRACT_CLASS(CEditPanel);
};
