#include "Common/dialogs/TemplateSettings.h"

#include "Common/app/AccessibleName.h"
#include "Common/app/EditorApp.h"
#include "Common/app/HideControl.h"
#include "Common/dialogs/ChoiceValues.h"
#include "Common/dialogs/SpinControls.h"
#include "Common/dialogs/TextValidators.h"
#include "Common/model/EditorTemplate.h"
#include "Common/model/SetTemplateLocalsCommand.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

namespace
{
constexpr int kMaxManufacturerNameLength = 13;

// The pad modes in the order of their items.
void FillPadChoice(wxChoice* choice, bool horizontal, bool springHigh)
{
    AppendValue(choice, GetSpringModeName(kSpringNone, horizontal), kSpringNone);
    if (springHigh)
        AppendValue(choice, GetSpringModeName(kSpringHigh, horizontal), kSpringHigh);
    AppendValue(choice, GetSpringModeName(kSpringCentre, horizontal), kSpringCentre);
    AppendValue(choice, GetSpringModeName(kSpringLow, horizontal), kSpringLow);
}

uint8_t LowByte(int value)
{
    return static_cast<uint8_t>(value & 0xFF);
}
}

CTemplateSettings::CTemplateSettings(wxWindow* parent, CEditorTemplate& owner, wxWindowID, const wxString&,
                                     const wxPoint&, const wxSize&, long)
    : m_owner(owner), m_target(owner.GetLocals()), m_working(*m_target)
{
    if (!CreateControls(parent))
        return;
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

bool CTemplateSettings::CreateControls(wxWindow* parent)
{
    if (!wxXmlResource::Get()->LoadDialog(this, parent, "ID_TEMPLATEDIALOG"))
    {
        wxLogError("Missing wxXmlResource::Get()->Load() in OnInit()?");
        return false;
    }
    m_notebook = XRCCTRL(*this, "Template_Settings", wxNotebook);
    m_templateName = XRCCTRL(*this, "Template_Name", wxTextCtrl);
    m_manufacturer = XRCCTRL(*this, "Manufacturer_Name", wxTextCtrl);
    m_overrideChannel = XRCCTRL(*this, "Override_Midi_Channel", wxSpinCtrl);
    m_groupPages = XRCCTRL(*this, "Number_Of_Group_Pages", wxSpinCtrl);
    m_groupPageNumber = XRCCTRL(*this, "Group_Page_Number", wxSpinCtrl);
    m_padX = XRCCTRL(*this, "Pad_X_Type", wxChoice);
    m_padY = XRCCTRL(*this, "Pad_Y_Type", wxChoice);
    m_synthByControl = XRCCTRL(*this, "Synth_By_Control", wxChoice);
    m_synthByMIDI = XRCCTRL(*this, "Synth_By_MIDI", wxCheckBox);
    m_hybrid = XRCCTRL(*this, "Hybrid", wxCheckBox);
    m_autoSnapshot = XRCCTRL(*this, "Auto_Snapshot", wxCheckBox);
    m_synthTemplate = XRCCTRL(*this, "Synth_Template", wxCheckBox);
    m_potPickup = XRCCTRL(*this, "Pot_Pickup", wxCheckBox);
    m_keyboardChannel = XRCCTRL(*this, "Keybaord_Midi_Channel", wxSpinCtrl);
    m_velocityCurve = XRCCTRL(*this, "Velocity_Curve", wxSpinCtrl);
    m_octave = XRCCTRL(*this, "Octave_Setting", wxSpinCtrl);
    m_transpose = XRCCTRL(*this, "Transpose", wxSpinCtrl);
    m_afterTouch = XRCCTRL(*this, "After_Touch", wxCheckBox);
    m_midiPort1 = XRCCTRL(*this, "Enable_Midi_Port_1", wxCheckBox);
    m_midiPort2 = XRCCTRL(*this, "Enable_Midi_Port_2", wxCheckBox);
    m_usbPort = XRCCTRL(*this, "Enable_USB_Port", wxCheckBox);
    m_usbPortB = XRCCTRL(*this, "Enable_USB_Port_B", wxCheckBox);

    const CEditorApp& app = wxGetApp();
    // No toolkit length on the fields: it drops a longer paste whole, where
    // the validators take what fits.
    m_templateName->SetValidator(CNameValidator(app.GetMaxTemplateNameLength(), &m_name));
    m_manufacturer->SetValidator(CNameValidator(kMaxManufacturerNameLength, &m_mfrName));
    FillPadChoice(m_padX, true, app.HasPadSpringRight());
    FillPadChoice(m_padY, false, app.HasPadSpringRight());
    m_midiPort1->SetLabel(app.GetMIDIPort1Name());
    m_midiPort2->SetLabel(app.GetMIDIPort2Name());
    m_usbPort->SetLabel(app.GetUSBPort1Name());
    m_usbPortB->SetLabel(app.GetUSBPort2Name());
    NameFieldsAfterLabels(this);
    HideByTraits();
    RefreshControls();
    // A stored name of wide characters shows whole.
    const wxSize nameSize = m_templateName->GetSizeFromTextSize(m_templateName->GetTextExtent(m_name + " "));
    if (nameSize.x > m_templateName->GetMinSize().x)
        m_templateName->SetMinSize(wxSize(nameSize.x, -1));

    FollowStoredSpinValue(this, m_overrideChannel, [this] { return m_working.OverrideMIDIChannel; });
    FollowStoredSpinValue(this, m_keyboardChannel, [this] { return m_working.KeyboardMIDIChannel + 1; });
    FollowStoredSpinValue(this, m_velocityCurve, [this] { return m_working.VelocityCurve + 1; });
    FollowStoredSpinValue(this, m_octave, [this] { return m_working.OctaveSetting - 4; });
    FollowStoredSpinValue(this, m_transpose, [this] { return m_working.Transpose; });
    Bind(wxEVT_TEXT, &CTemplateSettings::OnGroupPagesText, this, m_groupPages->GetId());
    Bind(wxEVT_TEXT, &CTemplateSettings::OnGroupPageNumberText, this, m_groupPageNumber->GetId());
    Bind(wxEVT_BUTTON, &CTemplateSettings::OnRestoreDefaults, this, XRCID("Restore_Defaults"));
    Bind(wxEVT_BUTTON, &CTemplateSettings::OnOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CTemplateSettings::OnCancel, this, wxID_CANCEL);
    return true;
}

// Controls the product does not have go, each with the label or spacer
// beside it; hidden controls still carry their values through OK.
void CTemplateSettings::HideByTraits()
{
    const CEditorApp& app = wxGetApp();
    const auto hide = [this](wxWindow* control, const char* companion, bool hidden) {
        HideControl(control, hidden);
        HideControl(FindWindow(XRCID(companion)), hidden);
    };
    hide(m_manufacturer, "ID_MFRNAMELABEL", !app.HasManufacturerName());
    hide(m_overrideChannel, "ID_OVERRIDE_TEXT", app.HasPortGroups());
    hide(m_groupPages, "ID_GROUPPAGECOUNTTEXT", !app.HasGroupPages());
    hide(m_groupPageNumber, "ID_CURRENTPAGETEXT", !app.HasGroupPages());
    hide(m_padX, "PADXTYPE_TEXT", !app.HasXYPad());
    hide(m_padY, "PADYTYPE_TEXT", !app.HasXYPad());
    hide(m_synthByControl, "Synth_By_Control_Text", !app.HasSynthSettings());
    hide(m_synthByMIDI, "Synth_By_Midi_Text", !app.HasSynthSettings());
    hide(m_hybrid, "Global_Hybrid", !app.HasSynthSettings());
    hide(m_autoSnapshot, "ID_SNAPSPACER", !app.HasAutoSnapshot());
    hide(m_synthTemplate, "ID_SYNTHSPACER", !app.HasSynthTemplateOption());
    hide(m_potPickup, "ID_CATCHUPSPACER", !app.HasPotPickupStrategies());
    hide(m_keyboardChannel, "ID_KBDCHANTEXT", app.HasPortGroups());
    hide(m_velocityCurve, "ID_VELCURVETEXT", !app.HasKeyboard());
    hide(m_octave, "OCTAVE_TEXT", !app.HasKeyboard());
    hide(m_transpose, "TRANSPOSE_TEXT", !app.HasTranspose());
    hide(m_afterTouch, "ID_AFTERSPACER", !app.HasAftertouch());
    hide(m_midiPort1, "ID_MIDI1SPACER", app.HasPortGroups());
    hide(m_midiPort2, "ID_MIDI2SPACER", app.HasPortGroups() || !app.HasMIDIPort2());
    hide(m_usbPort, "IUD_USBSPACER", app.HasPortGroups());
    hide(m_usbPortB, "ID_USB2SPACER", app.HasPortGroups() || !app.HasUSBPort2());

    // Pages taken out keep their controls.
    if (!app.HasKeyboard())
        m_notebook->RemovePage(2);
    if (!app.HasSynthSettings() && !app.HasXYPad() && !app.HasPotPickupStrategies() && !app.HasAutoSnapshot())
        m_notebook->RemovePage(1);
}

void CTemplateSettings::RefreshControls()
{
    const CTemplateLocalData& w = m_working;
    m_name = w.GetName();
    m_mfrName = w.GetMfrName();
    m_templateName->ChangeValue(m_name);
    m_manufacturer->ChangeValue(m_mfrName);
    m_shownName = m_templateName->GetValue();
    m_shownMfrName = m_manufacturer->GetValue();
    m_keyboardChannel->SetValue(w.KeyboardMIDIChannel + 1);
    m_velocityCurve->SetValue(w.VelocityCurve + 1);
    m_octave->SetValue(w.OctaveSetting - 4);
    m_midiPort1->SetValue(w.EnableMIDIPort1);
    m_midiPort2->SetValue(w.EnableMIDIPort2);
    m_usbPort->SetValue(w.EnableUSBPort);
    m_afterTouch->SetValue(w.AfterTouch);
    m_potPickup->SetValue(w.PotPickup);
    m_autoSnapshot->SetValue(w.AutoSnapshot);
    m_synthTemplate->SetValue(w.SynthTemplate);
    m_overrideChannel->SetValue(w.OverrideMIDIChannel);
    // A mode without an item leaves the choice as it is.
    SelectValue(m_padX, w.PadXType);
    SelectValue(m_padY, w.PadYType);
    m_groupPages->SetValue(w.NumberOfGroupPages);
    m_groupPageNumber->SetValue(w.GroupPageNumber);
    const bool listed = w.SynthByControl >= 0 && w.SynthByControl < static_cast<int>(m_synthByControl->GetCount());
    m_synthByControl->SetSelection(listed ? w.SynthByControl : wxNOT_FOUND);
    m_synthByMIDI->SetValue(w.SynthByMIDI);
    m_transpose->SetValue(w.Transpose);
    m_hybrid->SetValue(w.Hybrid);
}

// The current page cannot lie beyond a page count a person entered; a
// stored count and page stay as they are, whatever they hold.
void CTemplateSettings::KeepGroupPageInRange()
{
    const std::optional<int> pages = SpinEntry(m_groupPages, m_working.NumberOfGroupPages);
    if (pages && m_groupPageNumber->GetValue() > *pages)
        m_groupPageNumber->SetValue(*pages);
}

void CTemplateSettings::OnGroupPagesText(wxCommandEvent& event)
{
    SyncSpinText(m_groupPages, event, ShownSpinValue(m_groupPages, m_working.NumberOfGroupPages));
    KeepGroupPageInRange();
}

void CTemplateSettings::OnGroupPageNumberText(wxCommandEvent& event)
{
    SyncSpinText(m_groupPageNumber, event, ShownSpinValue(m_groupPageNumber, m_working.GroupPageNumber),
                 m_groupPages->GetValue());
    // A refused entry shows the page the dialog started with, which may
    // lie beyond a lowered count.
    KeepGroupPageInRange();
}

CTemplateLocalData CTemplateSettings::ReadSettings() const
{
    // What nobody changed keeps its stored value, also where a field can
    // only show it cut into its range; so do the device's own settings,
    // which have no field.
    const CTemplateLocalData& w = m_working;
    CTemplateLocalData n = w;
    if (m_templateName->GetValue() != m_shownName)
        n.SetName(m_templateName->GetValue());
    if (m_manufacturer->GetValue() != m_shownMfrName)
        n.SetMfrName(m_manufacturer->GetValue());
    if (const auto entry = SpinEntry(m_keyboardChannel, w.KeyboardMIDIChannel + 1))
        n.KeyboardMIDIChannel = LowByte(*entry - 1);
    if (const auto entry = SpinEntry(m_velocityCurve, w.VelocityCurve + 1))
        n.VelocityCurve = LowByte(*entry - 1);
    if (const auto entry = SpinEntry(m_octave, w.OctaveSetting - 4))
        n.OctaveSetting = LowByte(*entry + 4);
    if (const auto entry = SpinEntry(m_overrideChannel, w.OverrideMIDIChannel))
        n.OverrideMIDIChannel = LowByte(*entry);
    if (const auto entry = SpinEntry(m_transpose, w.Transpose))
        n.Transpose = *entry;
    // The count and the current page go together: a change of either takes
    // both as the fields show them.
    const auto pages = SpinEntry(m_groupPages, w.NumberOfGroupPages);
    const auto page = SpinEntry(m_groupPageNumber, w.GroupPageNumber);
    if (pages || page)
    {
        n.NumberOfGroupPages = LowByte(pages.value_or(ShownSpinValue(m_groupPages, w.NumberOfGroupPages)));
        n.GroupPageNumber = LowByte(page.value_or(ShownSpinValue(m_groupPageNumber, w.GroupPageNumber)));
    }
    n.EnableMIDIPort1 = m_midiPort1->GetValue();
    n.EnableMIDIPort2 = m_midiPort2->GetValue();
    n.EnableUSBPort = m_usbPort->GetValue();
    n.SynthTemplate = m_synthTemplate->GetValue();
    n.PotPickup = m_potPickup->GetValue();
    n.AfterTouch = m_afterTouch->GetValue();
    n.AutoSnapshot = m_autoSnapshot->GetValue();
    n.SynthByMIDI = m_synthByMIDI->GetValue();
    n.Hybrid = m_hybrid->GetValue();
    // A choice without a selection keeps the value it was given.
    const int padX = GetSelectedValue(m_padX);
    const int padY = GetSelectedValue(m_padY);
    if (padX >= 0)
        n.PadXType = padX;
    if (padY >= 0)
        n.PadYType = padY;
    const int synth = m_synthByControl->GetSelection();
    if (synth != wxNOT_FOUND)
        n.SynthByControl = synth;
    return n;
}

void CTemplateSettings::OnRestoreDefaults(wxCommandEvent&)
{
    m_working.SetDefaults();
    RefreshControls();
}

void CTemplateSettings::OnOK(wxCommandEvent&)
{
    // One undo step even when nothing changed.
    GetEditorHost().SubmitCommand(&m_owner, std::make_unique<CSetTemplateLocalsCommand>(*m_target, ReadSettings()));
    EndModal(0);
}

void CTemplateSettings::OnCancel(wxCommandEvent&)
{
    EndModal(-1);
}
