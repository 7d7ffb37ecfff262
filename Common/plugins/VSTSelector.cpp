#include "Common/plugins/VSTSelector.h"

#include "Common/app/AccessibleName.h"
#include "Common/app/ChooseFile.h"
#include "Common/app/HideControl.h"
#include "Common/app/Preferences.h"
#include "Common/plugins/ExaminingPlugins.h"

#include <wx/button.h>
#include <wx/dataview.h>
#include <wx/sizer.h>
#include <wx/xrc/xmlres.h>

wxIMPLEMENT_DYNAMIC_CLASS(CVSTSelector, wxDialog);

CVSTSelector::CVSTSelector(wxWindow* parent, wxWindowID, const wxString&, const wxPoint&, const wxSize&, long)
{
    Create(parent);
}

bool CVSTSelector::Create(wxWindow* parent)
{
    if (!wxXmlResource::Get()->LoadDialog(this, parent, "ID_VSTSELECTOR"))
        return false;
    m_list = XRCCTRL(*this, "VST_Plugins_Found", wxDataViewListCtrl);
    m_ok = XRCCTRL(*this, "wxID_OK", wxButton);
    wxWindow* createAs = FindWindow("ID_CREATEAS");
    wxWindow* createAsNormal = FindWindow("Create_As_Normal_Template");
    wxWindow* createAsHostMap = FindWindow("Create_As_Host_Map");
    if (!m_list || !m_ok)
        return false;
    SetAccessibleName(*m_list, "Plug-ins found");

    Bind(wxEVT_BUTTON, &CVSTSelector::OnChooseDirectory, this, XRCID("Choose_VST_Directory"));
    Bind(wxEVT_BUTTON, &CVSTSelector::OnOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CVSTSelector::OnCancel, this, wxID_CANCEL);
    m_list->Bind(wxEVT_DATAVIEW_SELECTION_CHANGED, &CVSTSelector::OnSelectionChanged, this);
    m_list->Bind(wxEVT_DATAVIEW_ITEM_ACTIVATED, &CVSTSelector::OnItemActivated, this);

    m_ok->Disable();
    // Templates are made only one way here.
    HideControl(createAs, true);
    HideControl(createAsNormal, true);
    HideControl(createAsHostMap, true);
    if (GetSizer())
        GetSizer()->Fit(this);
    // In place before the scan, whose progress window centres on this one.
    Centre(wxBOTH);
    ExaminePlugins();
    // A list that takes the focus selects its first row; nothing is chosen
    // until the user chooses it.
    if (wxWindow* cancel = FindWindow(wxID_CANCEL))
        cancel->SetFocus();
    m_selectedRow = -1;
    return true;
}

const CPluginData* CVSTSelector::GetSelectedPlugin() const
{
    const std::vector<CPluginData>& results = m_examiner.GetResults();
    if (m_selectedRow < 0 || m_selectedRow >= static_cast<int>(results.size()))
        return nullptr;
    return &results[static_cast<std::size_t>(m_selectedRow)];
}

void CVSTSelector::ExaminePlugins()
{
    m_list->DeleteAllItems();
    m_list->ClearColumns();
    Refresh();
    Update();
    m_list->AppendTextColumn("Manufacturer", wxDATAVIEW_CELL_INERT, 120);
    m_list->AppendTextColumn("Name", wxDATAVIEW_CELL_INERT, 155);

    {
        CExaminingPlugins progress(this);
        progress.Show();
        m_examiner.Examine(Preferences().VSTDir, &progress);
        progress.Hide();
    }

    for (const CPluginData& plugin : m_examiner.GetResults())
    {
        wxString vendor = plugin.Vendor;
        wxString name = plugin.EffectName;
        wxVector<wxVariant> row;
        row.push_back(vendor.Trim(true));
        row.push_back(name.Trim(false));
        m_list->AppendItem(row);
    }
    m_list->UnselectAll();
    m_ok->Disable();
    m_selectedRow = -1;
}

void CVSTSelector::OnChooseDirectory(wxCommandEvent&)
{
    wxString folder = Preferences().VSTDir;
    if (!ChooseFolder(folder, "Select VST plugins directory", eLastFolder::Keep))
        return;
    Preferences().VSTDir = folder;
    ExaminePlugins();
}

void CVSTSelector::OnSelectionChanged(wxDataViewEvent&)
{
    const int row = m_list->GetSelectedRow();
    m_ok->Enable(row != wxNOT_FOUND);
    if (row == wxNOT_FOUND)
        return;
    m_ok->SetDefault();
    m_selectedRow = row;
}

void CVSTSelector::OnItemActivated(wxDataViewEvent& event)
{
    const int row = m_list->ItemToRow(event.GetItem());
    if (row == wxNOT_FOUND)
        return;
    m_selectedRow = row;
    EndModal(wxOK);
}

void CVSTSelector::OnOK(wxCommandEvent&)
{
    EndModal(wxOK);
}

void CVSTSelector::OnCancel(wxCommandEvent&)
{
    EndModal(wxCANCEL);
}
