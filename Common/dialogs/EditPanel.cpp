#include "Common/dialogs/EditPanel.h"

#include "Common/app/AccessibleName.h"
#include "Common/dialogs/NumberTextCtrl.h"
#include "Common/model/EditorTemplate.h"
#include "Common/model/IEditorHost.h"
#include "Common/model/PlacedControl.h"

#include <wx/log.h>
#include <wx/sizer.h>

wxIMPLEMENT_ABSTRACT_CLASS(CEditPanel, wxPanel);

CEditPanel::CEditPanel() = default;

CEditPanel::~CEditPanel()
{
    // Before the fields go: a last focus loss must not reach a freed copy.
    ReleaseControl();
}

bool CEditPanel::Create(wxWindow* parent, wxWindowID, const wxPoint&, const wxSize&, long)
{
    m_control.reset();
    m_numbers.clear();
    if (!wxXmlResource::Get()->LoadPanel(this, parent, GetLayoutName()))
    {
        if (LogsMissingLayout())
            wxLogError("Missing wxXmlResource::Get()->Load() in OnInit()?");
        // An empty panel in its place; it is never bound.
        wxPanel::Create(parent);
        return false;
    }
    m_loaded = true;
    CreateControls();
    NameFieldsAfterLabels(this);
    Bind(wxEVT_PAINT, &CEditPanel::OnPaint, this);
    SizeFromLayout();
    return true;
}

void CEditPanel::SizeFromLayout()
{
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
}

void CEditPanel::SetControl(const CPlacedControl& control)
{
    ReleaseControl();
    if (!m_loaded)
        return;
    m_control = control.CreateCopy();
    BindControl();
    RefreshPanel();
}

void CEditPanel::ReleaseControl()
{
    for (NumberTextCtrl* field : m_numbers)
        field->SetCommandCreator(nullptr, nullptr);
    m_numbers.clear();
    m_control.reset();
}

void CEditPanel::FinishEntries()
{
    // By index: a finished entry may bind the fields again.
    for (std::size_t i = 0; i < m_numbers.size(); ++i)
        m_numbers[i]->Commit();
}

void CEditPanel::RefreshPanel()
{
    if (m_control && m_control->GetState())
        ShowState();
}

void CEditPanel::BindNumber(NumberTextCtrl* field, const ICommandCreator& creator)
{
    if (!field)
        return;
    field->SetCommandCreator(&creator, m_control.get());
    m_numbers.push_back(field);
}

CBaseControlState& CEditPanel::State()
{
    return *m_control->GetState();
}

const CTemplateGroupData* CEditPanel::ControlGroups() const
{
    CEditorTemplate* owner = m_control ? m_control->GetTemplate() : nullptr;
    return owner ? owner->GetGroups() : nullptr;
}

void CEditPanel::Submit(std::unique_ptr<ICommand> command)
{
    if (m_control)
        GetEditorHost().SubmitCommand(m_control->GetTemplate(), std::move(command));
}

void CEditPanel::ShowLabel(wxWindow* window, const wxString& label)
{
    if (window->GetLabel() != label)
        window->SetLabel(label);
}

void CEditPanel::OnPaint(wxPaintEvent& event)
{
    RefreshPanel();
    event.Skip();
}
