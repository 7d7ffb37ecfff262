#include "Common/app/EditControlDialog.h"

#include "Common/app/MainFrame.h"

CEditControlDialog::CEditControlDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Control settings", wxDefaultPosition, wxSize(300, 200),
               wxCAPTION | wxCLOSE_BOX | wxFRAME_FLOAT_ON_PARENT)
{
}

void CEditControlDialog::SetControl(const CPlacedControl* control)
{
    if (!control)
    {
        m_control.reset();
        if (auto* window = dynamic_cast<CMainFrame*>(GetParent()))
            window->ClearObservers();
        return;
    }
    m_control = control->CreateCopy();
}
