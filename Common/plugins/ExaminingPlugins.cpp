#include "Common/plugins/ExaminingPlugins.h"

#include <wx/evtloop.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

wxIMPLEMENT_DYNAMIC_CLASS(CExaminingPlugins, wxDialog);

namespace
{
// The part after the last "/", or after the last "\" when there is no "/".
wxString FileNameOf(const wxString& path)
{
    const wxUniChar separator = path.find('/') != wxString::npos ? '/' : '\\';
    return path.AfterLast(separator);
}
}

CExaminingPlugins::CExaminingPlugins(wxWindow* parent, wxWindowID, const wxString&, const wxPoint&, const wxSize&,
                                     long)
{
    Create(parent);
}

bool CExaminingPlugins::Create(wxWindow* parent)
{
    if (!wxXmlResource::Get()->LoadDialog(this, parent, "ID_EXAMINEPROGRESS"))
        return false;
    m_name = XRCCTRL(*this, "ID_PLUGNAME", wxStaticText);
    if (!m_name)
        return false;
    m_name->SetLabel(wxEmptyString);
    if (GetSizer())
        GetSizer()->Fit(this);
    Centre(wxBOTH);
    return true;
}

void CExaminingPlugins::OnLoadPlugin(const wxString& path)
{
    if (!m_name)
        return;
    m_name->SetLabelText(FileNameOf(path));
    if (GetSizer())
        GetSizer()->Layout();
    Refresh();
    Update();
    // The window system draws only from its own queue: let it handle the
    // drawing, and nothing a person does, before the next plug-in runs.
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
        loop->YieldFor(wxEVT_CATEGORY_UI);
}

void CExaminingPlugins::OnPluginSuccess(const CPluginData&) {}

wxString CExaminingPlugins::GetPluginName() const
{
    return m_name ? m_name->GetLabelText() : wxString();
}
