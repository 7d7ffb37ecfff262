#pragma once

#include "Common/app/IObserver.h"
#include "Common/dialogs/EditPanel.h"

class NumberTextCtrl;
class wxStaticText;

// The value a control sends on a snapshot, kept inside its low and high
// values. It follows edits of the other panels: a clamp of the snapshot
// value and a change of a button's action both tell it.
class CSnapValueDialog : public CEditPanel, public IObserver
{
public:
    CSnapValueDialog() = default;

    void Notify() override;

private:
    const char* GetLayoutName() const override { return "ID_SNAPVALUEDIALOG"; }
    void CreateControls() override;
    void SizeFromLayout() override;
    void BindControl() override;
    void ShowState() override;

    wxStaticText* m_label = nullptr;
    NumberTextCtrl* m_value = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CSnapValueDialog);
};
