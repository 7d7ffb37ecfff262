#include "Common/transfer/UpdateOSDialog.h"

#include "Common/app/AccessibleName.h"
#include "Common/app/ChooseFile.h"
#include "Common/app/EditorApp.h"
#include "Common/app/MainFrame.h"
#include "Common/app/Preferences.h"
#include "Common/app/SelectMIDIDevices.h"
#include "Common/model/DeviceOS.h"
#include "Common/model/EditorTemplate.h"
#include "Common/model/SysExHeader.h"
#include "Common/transfer/ConfirmOSUpdateDialog.h"
#include "Common/transfer/ShowInSizers.h"
#include "Common/transfer/TransferPacing.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

wxIMPLEMENT_DYNAMIC_CLASS(CUpdateOSDialog, wxDialog);

namespace
{
void Tell(const wxString& text)
{
    wxGetApp().ShowMessage(text, wxOK);
}

bool Ask(const wxString& text)
{
    return wxGetApp().ShowMessage(text, wxYES_NO) == wxYES;
}
}

CUpdateOSDialog::CUpdateOSDialog(wxWindow* parent, wxWindowID, const wxString&, const wxPoint&, const wxSize&,
                                 long)
{
    Create(parent);
}

CUpdateOSDialog::~CUpdateOSDialog()
{
    CMainFrame* window = wxGetApp().GetMainWindow();
    if (m_wasListening && window)
    {
        // Without an input (chosen here) the main window's listen has ended.
        if (!MIDIManager::StartListening(window, window))
            window->StopListening(true);
    }
    else
    {
        MIDIManager::StopListening();
    }
    // The manager must not call back into a dialog that is gone.
    MIDIManager::ReleaseListeners(this, this);
}

bool CUpdateOSDialog::Create(wxWindow* parent)
{
    m_image.reset(wxGetApp().CreateDeviceOS());
    m_currentKnown = m_sending = false;
    m_packetCounter = 0;
    m_wasListening = MIDIManager::IsListening();
    // Without an input the current version stays unknown.
    MIDIManager::StartListening(this, nullptr);
    if (!CreateControls(parent))
        return false;
    if (GetSizer())
        GetSizer()->Fit(this);
    Centre(wxBOTH);
    return true;
}

bool CUpdateOSDialog::CreateControls(wxWindow* parent)
{
    if (!wxXmlResource::Get()->LoadDialog(this, parent, "ID_UPDATEOSDIALOG"))
        return false;
    m_currentVersionText = XRCCTRL(*this, "Current_OS_Version", wxTextCtrl);
    m_newVersionText = XRCCTRL(*this, "New_OS_Version", wxTextCtrl);
    m_load = XRCCTRL(*this, "Load_New_OS", wxButton);
    m_selectDevices = XRCCTRL(*this, "Select_MIDI_Devices", wxButton);
    m_send = XRCCTRL(*this, "Send_OS_To_Device", wxButton);
    m_ok = XRCCTRL(*this, "wxID_OK", wxButton);
    m_progressLine = XRCCTRL(*this, "ID_PROGLINE", wxWindow);
    m_gauge = XRCCTRL(*this, "ID_GAUGE", wxGauge);
    for (wxWindow* control : std::initializer_list<wxWindow*>{m_currentVersionText, m_newVersionText, m_load,
                                                              m_selectDevices, m_send, m_ok, m_progressLine, m_gauge})
    {
        if (!control)
            return false;
    }
    m_currentVersionText->SetValue("Unknown");
    m_currentVersionText->Disable();
    m_newVersionText->SetValue("Not loaded");
    m_newVersionText->Disable();
    m_send->Disable();
    ShowProgress(false);
    NameFieldsAfterLabels(this);

    Bind(wxEVT_BUTTON, &CUpdateOSDialog::OnLoadOS, this, m_load->GetId());
    Bind(wxEVT_BUTTON, &CUpdateOSDialog::OnSelectMIDIDevices, this, m_selectDevices->GetId());
    Bind(wxEVT_BUTTON, &CUpdateOSDialog::OnSendOS, this, m_send->GetId());
    Bind(wxEVT_BUTTON, &CUpdateOSDialog::OnOK, this, wxID_OK);
    Bind(wxEVT_CLOSE_WINDOW, &CUpdateOSDialog::OnClose, this);
    return true;
}

void CUpdateOSDialog::EnableControls(bool enable)
{
    for (wxWindow* control : {m_send, m_ok, m_load, m_selectDevices})
        control->Enable(enable);
}

void CUpdateOSDialog::ShowProgress(bool show)
{
    ShowInSizers(*this, {m_progressLine, m_gauge}, show);
}

void CUpdateOSDialog::BeginUpload(int range)
{
    ShowProgress(true);
    m_gauge->SetRange(range);
    m_gauge->SetValue(0);
    m_sending = true;
    EnableControls(false);
    m_send->SetLabel("Please wait...");
}

void CUpdateOSDialog::ResetUpload()
{
    ShowProgress(false);
    m_gauge->SetValue(0);
    EnableControls(true);
    m_send->SetLabel("&Upload OS");
    m_sending = false;
    // The keys go back to the button that started the upload: it went off
    // with them, and with no control holding them Escape does nothing.
    m_send->SetFocus();
}

void CUpdateOSDialog::StartUpload()
{
    BeginUpload(static_cast<int>(m_image->GetMessages().size()));
    m_packetCounter = 0;
    SendNextPacket();
}

void CUpdateOSDialog::SendNextPacket()
{
    const std::vector<CSysExStream>& messages = m_image->GetMessages();
    if (m_packetCounter == static_cast<int>(messages.size()))
    {
        Tell("OS update completed!\n\nPlease click \"OK\" and exit the program before switching the hardware back "
             "on.");
        ResetUpload();
        return;
    }
    const CSendLabel label{"operating-system message", "operating-system messages",
                           wxString::Format("operating-system message %d of %d", m_packetCounter + 1,
                                            static_cast<int>(messages.size()))};
    if (!MIDIManager::StartSending(messages[static_cast<std::size_t>(m_packetCounter)].Bytes(), this, label))
    {
        m_packetCounter = 0;
        ResetUpload();
        wxGetApp().ReportOutputDeviceLost();
        return;
    }
    ++m_packetCounter;
    m_gauge->SetValue(m_packetCounter);
}

void CUpdateOSDialog::OnSuccess()
{
    if (!m_sending)
        return;
    m_pause.Wait(kOSSendPause, [this] { SendNextPacket(); });
}

void CUpdateOSDialog::OnFailure()
{
    m_packetCounter = 0;
    ResetUpload();
    Tell("Error uploading OS");
}

void CUpdateOSDialog::OnSysExAfterListen(const CSysExStream& message, bool interrupted)
{
    if (!interrupted)
        OnCompleteSysEx(message);
}

void CUpdateOSDialog::OnCompleteSysEx(const CSysExStream& message)
{
    const std::unique_ptr<CEditorTemplate> dump(wxGetApp().CreateTemplate());
    int pos = 0;
    if (!dump || !dump->FromSysEx(message, &pos))
        return;
    m_currentVersion = dump->GetHeader().GetOSVersion();
    m_currentVersionText->SetValue(m_currentVersion.ToString());
    m_currentVersionText->Enable();
    m_currentKnown = true;
}

void CUpdateOSDialog::OnLoadOS(wxCommandEvent&)
{
    wxString path;
    if (!ChooseOpenFile(path, FileFilter("SysEx Dump", ".syx"), "Open", eLastFolder::Keep))
        return;
    // Read into an image of its own: one that fails its check is never sent.
    std::unique_ptr<CDeviceOS> image(wxGetApp().CreateDeviceOS());
    if (!image || !image->ReadFromFile(wxFileName(path)))
    {
        Tell("The file \"" + path + "\" is not a valid operating system.");
        return;
    }
    m_image = std::move(image);
    m_newVersion = m_image->GetVersion();
    m_newVersionText->SetValue(m_newVersion.ToString());
    m_newVersionText->Enable();
    m_send->Enable();
    m_send->SetDefault();
}

void CUpdateOSDialog::OnSelectMIDIDevices(wxCommandEvent&)
{
    CSelectMIDIDevices dialog(this, 10000, "Select MIDI devices");
    dialog.ShowModal();
}

void CUpdateOSDialog::OnSendOS(wxCommandEvent&)
{
    if (!m_image || m_image->GetMessages().empty())
        return;
    if (!m_currentKnown && Preferences().ShowOldOSDialog == 1)
    {
        if (!Ask("You have not established the current OS version on your unit,\nand it may be a later version than "
                 "the one you are about to upload.\n\nDo you wish to upload the selected OS anyway?"))
            return;
    }
    else if (m_newVersion < m_currentVersion)
    {
        if (!Ask("The version of the operating system you are about to upload is older than the one currently "
                 "installed on the unit.\n\nDo you still want to upload it?"))
            return;
    }
    CConfirmOSUpdateDialog confirm(this, 10041, "Confirm OS Update", wxDefaultPosition, wxSize(400, 300));
    if (confirm.ShowModal() == wxOK)
        StartUpload();
}

void CUpdateOSDialog::OnOK(wxCommandEvent&)
{
    if (IsModal())
        EndModal(0);
}

void CUpdateOSDialog::OnClose(wxCloseEvent& event)
{
    if (m_sending)
    {
        if (event.CanVeto())
            event.Veto();
        return;
    }
    if (IsModal())
        EndModal(0);
}
