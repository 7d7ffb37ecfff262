#pragma once

#include <wx/dialog.h>

class wxChoice;

// Chooses the MIDI input and output the editor talks to the device
// through. Each side lists the devices of its direction; OK selects the
// chosen ones in the MIDI manager and remembers their names as preferences.
// A side that cannot be selected says so and keeps the dialog open.
// Ends with 0 on OK and -1 on Cancel.
class CSelectMIDIDevices : public wxDialog
{
public:
    CSelectMIDIDevices() = default;
    // Id, title, position, size and style come from the layout.
    CSelectMIDIDevices(wxWindow* parent, wxWindowID id, const wxString& title,
                       const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = 0);

    // False when the layout could not be loaded.
    bool Create(wxWindow* parent);

private:
    bool CreateControls(wxWindow* parent);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    wxChoice* m_input = nullptr;
    wxChoice* m_output = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CSelectMIDIDevices);
};
