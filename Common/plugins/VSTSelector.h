#pragma once

#include "Common/plugins/VSTPluginExaminer.h"

#include <wx/dialog.h>

class wxButton;
class wxDataViewEvent;
class wxDataViewListCtrl;

// Chooses one plug-in of the plug-in folder: the folder is scanned when the
// chooser opens and again when another folder is chosen, and every plug-in
// found is listed by manufacturer and name. Ends with 4 (OK) when a plug-in
// was chosen and 16 when cancelled.
class CVSTSelector : public wxDialog
{
public:
    CVSTSelector() = default;
    // Only the parent is used; the rest comes from the layout.
    CVSTSelector(wxWindow* parent, wxWindowID id = 10066, const wxString& title = "Select Plugin",
                 const wxPoint& position = wxDefaultPosition, const wxSize& size = wxSize(177, 113),
                 long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    // False when the layout could not be loaded.
    bool Create(wxWindow* parent);

    // The chosen plug-in's record, valid while the chooser lives; null
    // when none was chosen.
    const CPluginData* GetSelectedPlugin() const;

    // Scans the folder of the preferences and lists what it finds.
    void ExaminePlugins();

private:
    void OnChooseDirectory(wxCommandEvent& event);
    void OnSelectionChanged(wxDataViewEvent& event);
    void OnItemActivated(wxDataViewEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    wxDataViewListCtrl* m_list = nullptr;
    wxButton* m_ok = nullptr;
    CVSTPluginExaminer m_examiner;
    int m_selectedRow = -1;

    wxDECLARE_DYNAMIC_CLASS(CVSTSelector);
};
