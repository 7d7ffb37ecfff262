#pragma once

// Stand-in for the floating control settings window: it holds the control
// it shows and is shown and hidden by the main window. Its pages come with
// the editing dialogs.

#include "Common/model/PlacedControl.h"

#include <memory>

#include <wx/dialog.h>

class CEditControlDialog : public wxDialog
{
public:
    explicit CEditControlDialog(wxWindow* parent);

    // Binds the window to a copy of the handle; null lets go of the control
    // and of the main window's observers.
    void SetControl(const CPlacedControl* control);
    const CPlacedControl* GetControl() const { return m_control.get(); }

private:
    std::unique_ptr<CPlacedControl> m_control;
};
