#pragma once

#include "Common/dialogs/EditPanel.h"

class NumberTextCtrl;
class wxChoice;
class wxStaticText;

// The MIDI channel a control sends on (1 to 16), or the group whose
// channel it follows.
class CMIDIChannelDialog : public CEditPanel
{
public:
    CMIDIChannelDialog() = default;

private:
    const char* GetLayoutName() const override { return "ID_MIDICHANNELDIALOG"; }
    bool LogsMissingLayout() const override { return true; }
    void CreateControls() override;
    void BindControl() override;
    void ShowState() override;

    void OnChannelGroup(wxCommandEvent& event);

    wxStaticText* m_groupLabel = nullptr;
    wxChoice* m_group = nullptr;
    NumberTextCtrl* m_channel = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CMIDIChannelDialog);
};
