#include "product/TesselPanel.h"

#include "Common/app/ControlButton.h"
#include "Common/model/EditorTemplate.h"

CTesselPanel::CTesselPanel() = default;
CTesselPanel::~CTesselPanel() = default;

void CTesselPanel::SetTemplate(CEditorTemplate* editorTemplate)
{
    m_template = editorTemplate;
    GetSelection().Clear();
}

void CTesselPanel::BuildControls() {}
void CTesselPanel::AddButtonRow(int, int, int, const wxString&) {}
void CTesselPanel::AddKnobRow(int, int, int, const wxString&) {}
void CTesselPanel::AddSliderRow(int, int, int) {}
void CTesselPanel::AddDrumPadRow(int, int, int) {}
void CTesselPanel::AddRow(int, int, int, int, const wxString&, const wxString&, const wxPoint&) {}
void CTesselPanel::AddControl(int, const wxPoint&, int, const wxString&, const wxPoint&, const wxColour&, bool, int, int) {}
