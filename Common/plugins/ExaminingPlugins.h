#pragma once

#include "Common/plugins/IPluginHost.h"

#include <wx/dialog.h>

class wxStaticText;

// A small window without buttons that names the plug-in being loaded while
// a scan runs.
class CExaminingPlugins : public wxDialog, public IPluginHost
{
public:
    CExaminingPlugins() = default;
    // Only the parent is used; the rest comes from the layout.
    CExaminingPlugins(wxWindow* parent, wxWindowID id = 10093, const wxString& title = wxEmptyString,
                      const wxPoint& position = wxDefaultPosition, const wxSize& size = wxSize(250, 80),
                      long style = 0x04000000);

    // False when the layout could not be loaded.
    bool Create(wxWindow* parent);

    // Shows the file name of the path and draws at once: the scan runs
    // plug-in code on this thread between the calls.
    void OnLoadPlugin(const wxString& path) override;
    void OnPluginSuccess(const CPluginData& plugin) override;

    wxString GetPluginName() const;

private:
    wxStaticText* m_name = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CExaminingPlugins);
};
