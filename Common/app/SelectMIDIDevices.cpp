#include "Common/app/SelectMIDIDevices.h"

#include "Common/app/AccessibleName.h"
#include "Common/app/EditorApp.h"
#include "Common/app/Preferences.h"
#include "midi/MIDIManager.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/xrc/xmlres.h>

wxIMPLEMENT_DYNAMIC_CLASS(CSelectMIDIDevices, wxDialog);

namespace
{
// A choice item's device, by its index in the MIDI manager's device list.
class CDeviceIndex : public wxClientData
{
public:
    explicit CDeviceIndex(int index) : Index(index) {}
    const int Index;
};

// The device of the choice's selected item; none when the side is off or
// nothing is chosen.
int ChosenDevice(const wxChoice& choice)
{
    const int item = choice.GetSelection();
    if (!choice.IsEnabled() || item == wxNOT_FOUND)
        return -1;
    return static_cast<const CDeviceIndex*>(choice.GetClientObject(item))->Index;
}

// Selects the device chosen on one side and remembers its name; a side
// without a chosen device stays as it is. False when the device could not
// be selected (the user is told).
bool ApplyChoice(const wxChoice& choice, bool (*select)(int index), wxString& preference, const wxString& failure)
{
    const int device = ChosenDevice(choice);
    if (device < 0)
        return true;
    if (!select(device))
    {
        wxGetApp().ShowMessage(failure, wxOK);
        return false;
    }
    preference = MIDIManager::GetDeviceName(device);
    return true;
}

const wxString kCannotSetInput = "Unable to set the input device.\n\n"
                                 "Perhaps it has been removed since the program was launched,\n"
                                 "or is already in use by another program.";
const wxString kCannotSetOutput = "Unable to set the output device.\n\n"
                                  "Perhaps it has been removed since the program was launched,\n"
                                  "or is already in use by another program.";
}

CSelectMIDIDevices::CSelectMIDIDevices(wxWindow* parent, wxWindowID, const wxString&, const wxPoint&,
                                       const wxSize&, long)
{
    Create(parent);
}

bool CSelectMIDIDevices::Create(wxWindow* parent)
{
    m_input = nullptr;
    m_output = nullptr;
    if (!CreateControls(parent))
        return false;
    if (GetSizer())
        GetSizer()->Fit(this);
    Centre(wxBOTH);
    return true;
}

bool CSelectMIDIDevices::CreateControls(wxWindow* parent)
{
    if (!wxXmlResource::Get()->LoadDialog(this, parent, "ID_SELECTMIDIDEVICESDIALOG"))
        return false;
    m_input = XRCCTRL(*this, "Input_Midi_Device", wxChoice);
    m_output = XRCCTRL(*this, "Output_Midi_Device", wxChoice);
    NameFieldsAfterLabels(this);
    if (!m_input || !m_output)
        return false;

    const int inputIndex = MIDIManager::GetInputIndex();
    const int outputIndex = MIDIManager::GetOutputIndex();
    for (int i = 0; i < MIDIManager::GetDeviceCount(); ++i)
    {
        const bool input = MIDIManager::IsInputDevice(i);
        wxChoice* choice = input ? m_input : m_output;
        const int item = choice->Append(MIDIManager::GetDeviceName(i), new CDeviceIndex(i));
        if (i == (input ? inputIndex : outputIndex))
            choice->SetSelection(item);
    }
    m_input->Enable(m_input->GetCount() > 0);
    m_output->Enable(m_output->GetCount() > 0);

    Bind(wxEVT_BUTTON, &CSelectMIDIDevices::OnOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CSelectMIDIDevices::OnCancel, this, wxID_CANCEL);
    return true;
}

void CSelectMIDIDevices::OnOK(wxCommandEvent&)
{
    // Both sides are tried even when the first fails: a side that works is
    // applied at once.
    const bool input = ApplyChoice(*m_input, MIDIManager::SelectInput, Preferences().InputDevice, kCannotSetInput);
    const bool output =
        ApplyChoice(*m_output, MIDIManager::SelectOutput, Preferences().OutputDevice, kCannotSetOutput);
    MIDIManager::RequestClose();
    MIDIManager::RequestOpen();
    if (input && output)
        EndModal(0);
}

void CSelectMIDIDevices::OnCancel(wxCommandEvent&)
{
    EndModal(-1);
}
