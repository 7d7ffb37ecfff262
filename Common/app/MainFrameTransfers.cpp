// The main window's transfers with the device: listen and upload, and the
// MIDI manager's callbacks about them and about incoming short messages.

#include "Common/app/MainFrame.h"

#include "Common/app/DevicePanel.h"
#include "Common/app/EditorApp.h"
#include "Common/app/PanelCanvas.h"
#include "Common/app/Preferences.h"
#include "Common/formats/TemplateImport.h"
#include "Common/model/EditorTemplate.h"
#include "Common/model/OSVersion.h"
#include "Common/model/SysExHeader.h"
#include "Common/model/SysExStream.h"
#include "Common/transfer/OldOSDialog.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/scopeguard.h>
#include <wx/statusbr.h>

namespace
{
void Tell(const wxString& text)
{
    wxGetApp().ShowMessage(text, wxOK);
}

// An upload as the person knows it: by the template's name, or its file's
// when it has none.
CSendLabel UploadLabel(const CEditorTemplate& editorTemplate)
{
    wxString name = editorTemplate.GetName();
    name.Trim();
    if (name.empty())
        name = wxFileName(editorTemplate.GetFileName()).GetFullName();
    return {"template", "templates", "template \"" + name + "\""};
}
}

void CMainFrame::SetListeningCheck(bool check)
{
    if (wxMenuItem* item = GetMenuBar() ? GetMenuBar()->FindItem(kIdListen) : nullptr)
        item->Check(check);
}

void CMainFrame::StopListening(bool announce)
{
    MIDIManager::StopListening();
    if (announce)
        SetStatus("Stopped listening for template dumps");
    ShowListenEnded();
}

void CMainFrame::ShowListenEnded()
{
    SetListeningCheck(false);
    m_panel->StopReceiveAnimation();
    RequestRedraw();
}

void CMainFrame::Listen()
{
    if (MIDIManager::IsListening())
    {
        StopListening(true);
        return;
    }
    if (MIDIManager::StartListening(this, this))
    {
        SetStatus(wxString::Format("Listening for template dump from device: %s",
                                   MIDIManager::GetDeviceName(MIDIManager::GetInputIndex())));
        SetListeningCheck(true);
        m_panel->StartReceiveAnimation();
    }
    else
    {
        // The panel's receive button lit itself when it was pressed.
        m_panel->StopReceiveAnimation();
        RequestRedraw();
        SetStatus("Invalid input device");
        wxGetApp().ReportInputDeviceLost();
    }
    SetListeningCheck(MIDIManager::IsListening());
}

void CMainFrame::GiveWayToTransfer()
{
    if (MIDIManager::IsListeningFor(this))
        StopListening(true);
}

void CMainFrame::Upload()
{
    CEditorTemplate* current = GetCurrentTemplate();
    if (!current)
        return;
    StopListening(false);
    SetStatus(wxString::Format("Sending template to device: %s",
                               MIDIManager::GetDeviceName(MIDIManager::GetOutputIndex())));
    m_panel->StartSendAnimation();
    // The dump goes out as a single template, not as an entry of a bank.
    current->SetBankFlag(false);
    if (!MIDIManager::StartSending(current->ToSysEx().Bytes(), this, UploadLabel(*current)))
    {
        // Nothing will report back on a send that never started.
        m_panel->StopSendAnimation();
        RequestRedraw();
        SetStatus("Invalid output device");
        wxGetApp().ReportOutputDeviceLost();
    }
}

void CMainFrame::OnListen(wxCommandEvent&)
{
    Listen();
}

void CMainFrame::OnUpload(wxCommandEvent&)
{
    Upload();
}

void CMainFrame::OnIdle() {}

void CMainFrame::OnUpdate()
{
    m_canvas->Animate();
    SetStatus("Template dump in progress...");
}

void CMainFrame::OnSuccess()
{
    m_panel->StopSendAnimation();
    SetStatus("Template dump completed");
}

void CMainFrame::OnFailure()
{
    m_panel->StopSendAnimation();
    // While the editor quits a question would keep it open: the wait says
    // what did not arrive as the editor ends.
    if (!m_waitingToQuit)
        Tell("Template dump failed!  Perhaps the USB connection to the " + wxGetApp().GetProductName() +
             " was lost, or the driver is in use by another application.\n\nClose all other MIDI applications and "
             "try again.");
    SetStatus("Template dump failed!");
}

void CMainFrame::OnMessage(int status, int data1, int data2)
{
    m_messageToShow = {status, data1, data2};
    if (m_panel->OnMIDIMessage(status, data1, data2))
        RequestRedraw();
}

void CMainFrame::OnCompleteSysEx(const CSysExStream& message)
{
    // One listen receives one template, also one that opens later.
    StopListening(false);
    TakeReceivedTemplate(message);
}

void CMainFrame::OnSysExAfterListen(const CSysExStream& message, bool interrupted)
{
    // The device began it while the Listen mark showed. No box: a device
    // that floods the editor would bring up one for each.
    if (interrupted)
        SetStatus("The template dump the device was sending was interrupted");
    else if (DetectTemplateModel(message) == kTemplateModelNone)
        SetStatus("The device sent a message that is no template; it was not opened");
    else
        TakeReceivedTemplate(message);
}

void CMainFrame::TakeReceivedTemplate(const CSysExStream& message)
{
    // A copy: the manager's is valid only during its call.
    m_held.emplace_back(message);
    SayWhyDumpWaits();
    OpenHeldArrivals();
}

void CMainFrame::SayWhyDumpWaits()
{
    switch (WhatHoldsArrivals())
    {
    case eHold::kNone:
        return;
    case eHold::kQuestion:
        m_heldDumpStatus = "Template dump completed - it opens once this dialog is closed";
        break;
    case eHold::kMenu:
        m_heldDumpStatus = "Template dump completed - it opens once the menu is closed";
        break;
    case eHold::kDrag:
        m_heldDumpStatus = "Template dump completed - it opens once the drag has ended";
        break;
    }
    SetStatus(m_heldDumpStatus);
}

CMainFrame::CUnsaved CMainFrame::CountUnsaved() const
{
    CUnsaved unsaved;
    for (int i = 0; i < m_open.GetCount(); ++i)
        unsaved.open += m_open.Get(i)->IsSaved() ? 0 : 1;
    unsaved.received = static_cast<int>(std::ranges::count_if(
        m_held, [](const CArrival& arrival) { return std::holds_alternative<CSysExStream>(arrival); }));
    // What HoldReceivedTemplates would take, and the one being opened.
    unsaved.received += MIDIManager::CountReceived(this) + (m_receiving ? 1 : 0);
    unsaved.arriving = MIDIManager::ArrivingFor(this).has_value();
    return unsaved;
}

std::vector<wxString> CMainFrame::DescribeUnsaved(const CUnsaved& unsaved)
{
    std::vector<wxString> parts;
    if (unsaved.open > 0)
        parts.push_back(wxString::Format("the changes to %d open template%s are not saved", unsaved.open,
                                         unsaved.open == 1 ? "" : "s"));
    if (unsaved.received > 0)
        parts.push_back(wxString::Format("%d template%s received from the device %s not saved", unsaved.received,
                                         unsaved.received == 1 ? "" : "s", unsaved.received == 1 ? "is" : "are"));
    if (unsaved.arriving)
        parts.push_back("the template the device was still sending is lost");
    return parts;
}

void CMainFrame::HoldReceivedTemplates()
{
    std::vector<CSysExStream> received = MIDIManager::TakeReceived(this);
    if (received.empty())
        return;
    for (CSysExStream& message : received)
        m_held.emplace_back(std::move(message));
    // The manager's listen ended when one of them was its own: the menu and
    // the panel follow.
    if (!MIDIManager::IsListeningFor(this))
        ShowListenEnded();
}

void CMainFrame::OpenReceivedTemplate(const CSysExStream& message)
{
    // Until it is added: the message about its conversion comes first.
    m_receiving = true;
    wxON_BLOCK_EXIT_SET(m_receiving, false);
    CEditorApp& app = wxGetApp();
    std::unique_ptr<CEditorTemplate> received(app.CreateTemplate());
    received->SetSaved(false);
    bool converted = false;
    if (ImportTemplate(message, received.get(), &converted))
    {
        const wxString model = GetTemplateModelName(message);
        if (converted)
        {
            Tell("This template has been recieved from a " + model + ".\n\nIt has been converted to a " +
                 app.GetProductName() + " template, which will not load back onto the " + model +
                 ".\n\nYou can find all of the controls from the original template by right-clicking on a control "
                 "and choosing \"Imported Controls\".");
        }
        else if (Preferences().ShowOldOSDialog == 1 && app.HasTemplateOSVersion() &&
                 received->GetHeader().GetOSVersion() < app.GetMinimumOSVersion())
        {
            COldOSDialog dialog(this, 10057, "Old operating system detected", wxDefaultPosition, wxSize(400, 300));
            dialog.ShowModal();
        }
        m_receiving = false;
        AddTemplate(std::move(received));
        // Also after it waited for a question, whatever that left here.
        SetStatus("Template dump completed");
    }
    else
    {
        // The status bar said "completed" when the dump's last byte came.
        SetStatus("The dump received was not a valid template");
        Tell("The dump received was not a valid template.\n\nEither the dump came from another device, was "
             "corrupted, or you started listening in the middle of the dump.");
    }
}

void CMainFrame::OnInterruptedSysEx(const CSysExStream&)
{
    // The listen ends, as with a dump that is no template: what the device
    // began meanwhile (the template sent again at once) still opens, and
    // whatever else keeps coming brings up no other box.
    StopListening(false);
    SetStatus("The template dump was interrupted");
    // While the editor quits a question would keep it open.
    if (!m_waitingToQuit)
        Tell("The dump was interrupted - please try sending it again");
}
