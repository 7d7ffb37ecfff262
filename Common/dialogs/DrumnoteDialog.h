#pragma once

#include "Common/dialogs/EditPanel.h"

class NumberTextCtrl;
class wxChoice;
class wxStaticText;

// What a drum pad plays: its note (number and name), velocity curve,
// auto-off time and off synchronisation. Only the drum pads have times in
// the dump: a drum note on another button shows none.
class CDrumnoteDialog : public CEditPanel
{
public:
    CDrumnoteDialog() = default;

private:
    const char* GetLayoutName() const override { return "ID_DRUMNOTEDIALOG"; }
    void CreateControls() override;
    void BindControl() override;
    void ShowState() override;

    void OnOffSync(wxCommandEvent& event);

    NumberTextCtrl* m_note = nullptr;
    wxStaticText* m_noteName = nullptr;
    NumberTextCtrl* m_curve = nullptr;
    wxStaticText* m_autoOffLabel = nullptr;
    NumberTextCtrl* m_autoOff = nullptr;
    wxStaticText* m_offSyncLabel = nullptr;
    wxChoice* m_offSync = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CDrumnoteDialog);
};
