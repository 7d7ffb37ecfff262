#pragma once

#include "Common/model/OSVersion.h"
#include "Common/transfer/SendPause.h"
#include "midi/MIDIManager.h"

#include <memory>

#include <wx/dialog.h>

class CDeviceOS;
class wxButton;
class wxGauge;
class wxTextCtrl;

// Updates the device's operating system: loads an image file, learns the
// version the device runs from the first template dump it sends while the
// dialog is open, asks before an older or unchecked version goes out, and
// sends the image one message at a time with a pause after each. There is
// no cancel: while it sends, every control is off and the dialog stays
// open. Closing gives a listen that the dialog took over back to the main
// window. Ends with 0.
class CUpdateOSDialog : public wxDialog, public ISysExListener, public IProgressListener
{
public:
    CUpdateOSDialog() = default;
    // Only the parent is used; the rest comes from the layout.
    CUpdateOSDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                    const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxDEFAULT_DIALOG_STYLE);
    ~CUpdateOSDialog() override;

    // False when the layout could not be loaded.
    bool Create(wxWindow* parent);

    bool IsSending() const { return m_sending; }

    // ISysExListener
    void OnCompleteSysEx(const CSysExStream& message) override;
    void OnInterruptedSysEx(const CSysExStream&) override {}
    // A dump the device began while the dialog listened tells the version
    // too.
    void OnSysExAfterListen(const CSysExStream& message, bool interrupted) override;
    // IProgressListener
    void OnUpdate() override {}
    void OnIdle() override {}
    void OnSuccess() override;
    void OnFailure() override;

private:
    bool CreateControls(wxWindow* parent);
    void EnableControls(bool enable);
    void ShowProgress(bool show);
    void BeginUpload(int range);
    void ResetUpload();
    void StartUpload();
    void SendNextPacket();

    void OnLoadOS(wxCommandEvent& event);
    void OnSelectMIDIDevices(wxCommandEvent& event);
    void OnSendOS(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    wxTextCtrl* m_currentVersionText = nullptr;
    wxTextCtrl* m_newVersionText = nullptr;
    wxButton* m_load = nullptr;
    wxButton* m_selectDevices = nullptr;
    wxButton* m_send = nullptr;
    wxButton* m_ok = nullptr;
    wxWindow* m_progressLine = nullptr;
    wxGauge* m_gauge = nullptr;

    // The image last loaded that passed its check; a file that fails it
    // leaves this one in place.
    std::unique_ptr<CDeviceOS> m_image;
    COSVersion m_currentVersion;
    COSVersion m_newVersion;
    bool m_currentKnown = false;
    bool m_wasListening = false;
    int m_packetCounter = 0;
    bool m_sending = false;
    CSendPause m_pause;

    wxDECLARE_DYNAMIC_CLASS(CUpdateOSDialog);
};
