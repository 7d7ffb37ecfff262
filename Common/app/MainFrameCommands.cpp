// The main window's commands: files and templates, transfers to and from
// the device and their listener callbacks, and the edit, view, device,
// template and help menus.

#include "Common/app/MainFrame.h"

#include "Common/Resources/ResourcePath.h"
#include "Common/app/AboutDialog.h"
#include "Common/app/ChooseFile.h"
#include "Common/app/Clipboard.h"
#include "Common/app/DevicePanel.h"
#include "Common/app/EditControlDialog.h"
#include "Common/app/EditorApp.h"
#include "Common/app/Launch.h"
#include "Common/app/PasteCommand.h"
#include "Common/app/Preferences.h"
#include "Common/app/SelectMIDIDevices.h"
#include "Common/app/Selection.h"
#include "Common/formats/TemplateImport.h"
#include "Common/model/EditorTemplate.h"
#include "Common/model/OSVersion.h"
#include "Common/model/SysExHeader.h"
#include "Common/model/SysExStream.h"
#include "Common/model/TemplateLocalData.h"
#include "Common/transfer/BulkDumpDialog.h"
#include "Common/transfer/OldOSDialog.h"
#include "Common/transfer/UpdateOSDialog.h"

#include <wx/filename.h>
#include <wx/menu.h>

namespace
{
const wxString kTemplateWildcard = "SysEx Dump (*.syx)|*.syx";
// The maker's web site; its support pages are under "/support/".
const wxString kWebsite = "https://www.brelmark.example";

int Ask(const wxString& text, long style)
{
    return wxGetApp().ShowMessage(text, style);
}

void Tell(const wxString& text)
{
    wxGetApp().ShowMessage(text, wxOK);
}
}

void CMainFrame::ReleaseEditWindow()
{
    HideEditWindow();
    if (m_editDialog)
        m_editDialog->SetControl(nullptr);
}

// ---- Files ------------------------------------------------------------------

void CMainFrame::OpenTemplate(const wxString& path, bool open)
{
    CEditorApp& app = wxGetApp();
    if (!wxFileName::FileExists(path))
    {
        Tell("Cannot find file: " + path + "\n\nIt may have been moved or deleted.");
        if (RemoveRecentFile(path))
            UpdateFileMenu();
        return;
    }

    int matched = -1;
    for (int i = 0; i < GetTemplateCount(); ++i)
    {
        if (m_templates[static_cast<std::size_t>(i)]->GetFileName() == path)
        {
            matched = i;
            break;
        }
    }
    const bool revert = matched >= 0;
    if (revert)
    {
        SelectTemplate(matched);
        if (m_currentTemplate->IsSaved())
            return;
        if (Ask("This template is already loaded.  Do you want to revert to the version on disk?", wxYES_NO) !=
            wxYES)
            return;
    }
    if (!open && !revert && !m_currentTemplate)
        return; // nothing to import into

    // A revert reads into a fresh template too: the open one is replaced
    // only once the file has been read.
    std::unique_ptr<CEditorTemplate> target(app.CreateTemplate());
    target->SetSaved(true);
    target->SetHasFile(true);
    target->SetFileName(path);

    CSysExStream message;
    bool converted = false;
    if (!message.ReadFromFile(wxFileName(path), 0) || !ImportTemplate(message, target.get(), &converted))
    {
        const wxString status =
            wxString::Format("Unable to open template: %s - the file is not a valid template file", path);
        Tell(status);
        SetStatus(status);
        return;
    }

    if (open && converted)
    {
        Tell("This template has been imported from a template originally for the " + GetTemplateModelName(message) +
             ".\n\nIf you save this template, it will be saved as a " + app.GetProductName() +
             " template, which may result in loss of data.  To avoid this, choose \"Save As...\" from the File "
             "menu.\n\nYou can find all of the controls from the original template by right-clicking on a control "
             "and choosing \"Imported Controls\".");
        target->SetSaved(false);
    }
    const wxString status = wxString::Format("Opened template: %s", path);

    if (open && !revert)
    {
        AddRecentFile(path);
        if (target->GetLocals()->DeviceFlag &&
            Ask("This template is an Ostrel standard template.\nEditing it may cause unexpected behaviour if you "
                "load it back onto your unit.\n\nDo you still want to edit this template?",
                wxYES_NO) != wxYES)
            return;
        AddTemplate(std::move(target));
        m_currentTemplate->ClearHistory();
        m_currentTemplate->SetFileName(path);
    }
    else if (revert)
    {
        if (open)
            AddRecentFile(path);
        ReleaseEditWindow();
        m_templates[static_cast<std::size_t>(matched)] = std::move(target);
        SelectTemplate(matched);
        m_currentTemplate->SetFileName(path);
    }
    else
    {
        // Only a converted dump brings imported controls.
        m_currentTemplate->AddImportedControls(*target);
    }
    UpdateEditMenu(false, false);
    UpdateTitle();
    UpdateFileMenu();
    UpdateTemplateMenu();
    RequestRedraw();
    SetStatus(status);
}

void CMainFrame::OnOpen(wxCommandEvent&)
{
    wxString path;
    if (ChooseOpenFile(path, kTemplateWildcard))
        OpenTemplate(path, true);
    else
        SetStatus("Open cancelled");
    UpdateTitle();
}

void CMainFrame::OnImportControls(wxCommandEvent&)
{
    wxString path;
    if (ChooseOpenFile(path, kTemplateWildcard))
        OpenTemplate(path, false);
    else
        SetStatus("Import cancelled");
    UpdateTitle();
}

void CMainFrame::OnRecentFile(wxCommandEvent& event)
{
    wxMenuItem* recentItem = GetMenuBar()->FindItem(kIdRecentFiles);
    wxMenu* recent = recentItem ? recentItem->GetSubMenu() : nullptr;
    const int position = event.GetId() - kIdRecentFirst;
    if (!recent || position < 0 || static_cast<size_t>(position) >= recent->GetMenuItemCount())
        return;
    // The label without its mnemonic marks is the path ("&&" stands for "&").
    OpenTemplate(recent->FindItemByPosition(static_cast<size_t>(position))->GetItemLabelText(), true);
}

void CMainFrame::OnNew(wxCommandEvent& event)
{
    AddTemplate(std::unique_ptr<CEditorTemplate>(wxGetApp().CreateTemplate()));
    UpdateTitle();
    UpdateFileMenu();
    UpdateEditMenu(false, false);
    OnTemplateSettings(event);
}

void CMainFrame::SaveCurrentTemplate()
{
    if (!m_currentTemplate)
        return;
    CEditorTemplate& editorTemplate = *m_currentTemplate;
    wxString path = editorTemplate.GetFileName();
    bool hasFile = editorTemplate.HasFile();
    if (!hasFile)
        hasFile = ChooseSaveFile(path, kTemplateWildcard);

    wxString status;
    if (hasFile)
    {
        if (editorTemplate.ToSysEx().WriteToFile(wxFileName(path), false))
        {
            status = wxString::Format("Saved template to: %s", path);
            editorTemplate.SetSaved(true);
            editorTemplate.SetHasFile(true);
            editorTemplate.SetFileName(path);
            AddRecentFile(path);
        }
        else
        {
            status = wxString::Format("Unable to save template to: %s\n\nEnsure the file is not read-only.", path);
            Tell(status);
        }
    }
    else
    {
        status = "Save canceled";
    }
    SetStatus(status);
    UpdateFileMenu();
    UpdateTemplateMenu();
    UpdateTitle();
}

void CMainFrame::OnSave(wxCommandEvent&)
{
    SaveCurrentTemplate();
}

void CMainFrame::OnSaveAs(wxCommandEvent&)
{
    if (!m_currentTemplate)
        return;
    wxString path = m_currentTemplate->GetFileName();
    if (!ChooseSaveFile(path, kTemplateWildcard))
        return;
    m_currentTemplate->SetHasFile(true);
    m_currentTemplate->SetFileName(path);
    SaveCurrentTemplate();
    UpdateTemplateMenu();
}

void CMainFrame::CloseCurrentTemplate()
{
    if (!m_currentTemplate)
        return;
    HideEditWindow();
    if (!m_currentTemplate->IsSaved())
    {
        const int answer = Ask(
            wxString::Format("Save changes to template \"%s\"?", NameForQuestion(*m_currentTemplate)), wxYES_NO);
        if (answer == wxYES)
        {
            SaveCurrentTemplate();
            if (!m_currentTemplate->IsSaved())
                return;
        }
    }
    ReleaseEditWindow();
    m_templates.erase(m_templates.begin() + m_currentIndex);
    m_currentTemplate = nullptr;
    SelectTemplate(m_templates.empty() ? -1 : 0);
}

void CMainFrame::OnClose(wxCommandEvent&)
{
    CloseCurrentTemplate();
}

void CMainFrame::OnImportNamesFromPlugin(wxCommandEvent&)
{
    HideEditWindow();
    // The plug-in chooser comes with the plug-in import.
    StandInCalls.push_back("OnImportNamesFromPlugin");
}

// ---- Transfers -------------------------------------------------------------

void CMainFrame::StopListening(bool announce)
{
    MIDIManager::StopListening();
    if (announce)
        SetStatus("Stopped listening for template dumps");
    SetListeningCheck(false);
    m_panel->StopReceiveAnimation();
    RequestRedraw();
}

void CMainFrame::OnListen(wxCommandEvent&)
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
        SetStatus("Invalid input device");
        wxGetApp().ReportInputDeviceLost();
    }
    SetListeningCheck(MIDIManager::IsListening());
}

void CMainFrame::OnUpload(wxCommandEvent&)
{
    if (!m_currentTemplate)
        return;
    StopListening(false);
    SetStatus(wxString::Format("Sending template to device: %s",
                               MIDIManager::GetDeviceName(MIDIManager::GetOutputIndex())));
    m_panel->StartSendAnimation();
    // The dump goes out as a single template, not as an entry of a bank.
    m_currentTemplate->SetBankFlag(false);
    if (!MIDIManager::StartSending(m_currentTemplate->ToSysEx().Bytes(), this))
    {
        // Nothing will report back on a send that never started.
        m_panel->StopSendAnimation();
        RequestRedraw();
        SetStatus("Invalid output device");
        wxGetApp().ReportOutputDeviceLost();
    }
}

void CMainFrame::OnIdle() {}

void CMainFrame::OnUpdate()
{
    m_panel->Animate(ElapsedMilliseconds());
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
    Tell("Template dump failed!  Perhaps the USB connection to the " + wxGetApp().GetProductName() +
         " was lost, or the driver is in use by another application.\n\nClose all other MIDI applications and try "
         "again.");
    SetStatus("Template dump failed!");
}

void CMainFrame::OnMessage(int status, int data1, int data2)
{
    SetStatus("Received MIDI message");
    const CMIDIMessageString texts = DescribeMIDIMessage(status, data1, data2);
    SetStatusText(texts.Kind, 1);
    SetStatusText(texts.Channel, 2);
    SetStatusText(texts.Data1, 3);
    SetStatusText(texts.Data2, 4);
    if (m_panel->OnMIDIMessage(status, data1, data2))
        RequestRedraw();
}

void CMainFrame::OnCompleteSysEx(const CSysExStream& message)
{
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
        AddTemplate(std::move(received));
        UpdateEditMenu(false, false);
        UpdateTitle();
        UpdateFileMenu();
        UpdateTemplateMenu();
        RequestRedraw();
    }
    else
    {
        Tell("The dump received was not a valid template.\n\nEither the dump came from another device, was "
             "corrupted, or you started listening in the middle of the dump.");
    }
    // One listen receives one template.
    StopListening(false);
}

void CMainFrame::OnInterruptedSysEx()
{
    Tell("The dump was interrupted - please try sending it again");
}

// ---- Edit ---------------------------------------------------------------------

void CMainFrame::OnUndo(wxCommandEvent&)
{
    if (!m_currentTemplate)
        return;
    m_panel->GetSelection().Clear();
    m_currentTemplate->Undo();
}

void CMainFrame::OnRedo(wxCommandEvent&)
{
    if (!m_currentTemplate)
        return;
    m_panel->GetSelection().Clear();
    m_currentTemplate->Redo();
}

// The clipboard commands act on the panel's selection of the current
// template; each edit is one undo step.
void CMainFrame::OnCut(wxCommandEvent&)
{
    const CSelection& selection = m_panel->GetSelection();
    if (!m_currentTemplate || selection.IsEmpty() || selection.HasFixedControl())
        return;
    m_currentTemplate->Submit(CutSelection(selection));
    HideEditWindow();
}

void CMainFrame::OnCopy(wxCommandEvent&)
{
    if (!m_currentTemplate)
        return;
    CopySelection(m_panel->GetSelection());
    // Paste follows what the clipboard now holds.
    UpdateEditMenuFromHistory();
}

void CMainFrame::OnPaste(wxCommandEvent&)
{
    const CSelection& selection = m_panel->GetSelection();
    if (!m_currentTemplate || !CanPasteClipboard(selection))
        return;
    m_currentTemplate->Submit(PasteSelection(selection));
    HideEditWindow();
    SetToolTip(wxEmptyString);
}

void CMainFrame::OnDelete(wxCommandEvent&)
{
    const CSelection& selection = m_panel->GetSelection();
    if (!m_currentTemplate || selection.IsEmpty() || selection.HasFixedControl())
        return;
    m_currentTemplate->Submit(DeleteSelection(selection));
    HideEditWindow();
}

void CMainFrame::OnNewFromSelection(wxCommandEvent&)
{
    std::unique_ptr<CEditorTemplate> created(wxGetApp().CreateTemplate());
    created->SetSaved(false);
    CopySelection(m_panel->GetSelection());
    // The same IDs of the new template take the copies; not an undo step
    // of the new template.
    const std::unique_ptr<CSelection> targets = GetClipboard().BindToTemplate(*created);
    PasteSelection(*targets)->Execute();
    AddTemplate(std::move(created));
}

void CMainFrame::OnAssignImportedControl(wxCommandEvent& event)
{
    const CSelection& selection = m_panel->GetSelection();
    if (!m_currentTemplate || selection.IsEmpty())
        return;
    const std::vector<CBaseControlState>& imported = m_currentTemplate->GetImportedControls();
    const int index = event.GetId() - kIdImportedFirst;
    if (index < 0 || index >= static_cast<int>(imported.size()))
        return;
    auto command = std::make_unique<CMetaCommand>("Assign Imported Control");
    command->Add(std::make_unique<CPasteCommand>(selection[0], imported[static_cast<std::size_t>(index)]));
    m_currentTemplate->Submit(std::move(command));
    RequestRedraw();
}

void CMainFrame::OnEditSelection(wxCommandEvent&)
{
    if (m_currentTemplate)
        m_panel->GetSelection().EditSingle();
}

void CMainFrame::OnGetInfo(wxCommandEvent&)
{
    if (m_currentTemplate)
        m_panel->ShowSelectionInfo();
}

void CMainFrame::OnSelectAll(wxCommandEvent&)
{
    if (!m_currentTemplate)
        return;
    m_panel->SelectAll();
    UpdateEditMenuFromHistory();
    RequestRedraw();
}

// ---- View -------------------------------------------------------------------

void CMainFrame::SetViewType(int viewType)
{
    Preferences().ViewType = viewType;
    UpdateViewMenu();
    RequestRedraw();
}

void CMainFrame::OnViewInfo(wxCommandEvent&)
{
    SetViewType(0);
}

void CMainFrame::OnViewName(wxCommandEvent&)
{
    SetViewType(1);
}

void CMainFrame::OnViewChannel(wxCommandEvent&)
{
    SetViewType(2);
}

// ---- Device -------------------------------------------------------------------

void CMainFrame::OnSelectMIDIDevices(wxCommandEvent&)
{
    MIDIManager::StopListening();
    SetListeningCheck(false);
    m_panel->StopReceiveAnimation();
    RequestRedraw();
    HideEditWindow();
    CSelectMIDIDevices dialog;
    if (dialog.Create(this))
        dialog.ShowModal();
    UpdateDeviceMenu();
}

void CMainFrame::OnBulkDumps(wxCommandEvent&)
{
    HideEditWindow();
    CBulkDumpDialog dialog(this, true, 10038, "Bulk dump", wxDefaultPosition, wxSize(400, 300));
    dialog.ShowModal();
}

void CMainFrame::OnPatchLibrarian(wxCommandEvent&)
{
    HideEditWindow();
    CBulkDumpDialog dialog(this, false, 10038, "Patch librarian", wxDefaultPosition, wxSize(400, 300));
    dialog.ShowModal();
}

void CMainFrame::OnUpdateOS(wxCommandEvent&)
{
    HideEditWindow();
    CUpdateOSDialog dialog(this, 10020, "Update device OS", wxDefaultPosition, wxSize(400, 300));
    dialog.ShowModal();
}

// ---- Template -------------------------------------------------------------

// The template settings and port groups dialogs come with the editing
// dialogs.
void CMainFrame::OnTemplateSettings(wxCommandEvent&)
{
    HideEditWindow();
    StandInCalls.push_back("OnTemplateSettings");
    RefreshCurrentTemplate();
}

void CMainFrame::OnMIDIGroups(wxCommandEvent&)
{
    HideEditWindow();
    StandInCalls.push_back("OnMIDIGroups");
}

void CMainFrame::OnAudioFXSettings(wxCommandEvent&)
{
    m_panel->ShowAudioFXSettings();
}

void CMainFrame::OnEnableZones(wxCommandEvent& event)
{
    HideEditWindow();
    if (wxMenuItem* item = GetMenuBar()->FindItem(kIdEnableZones))
        item->Check(event.IsChecked());
    m_panel->EnableZones(event.IsChecked());
}

void CMainFrame::OnEditZone(wxCommandEvent& event)
{
    HideEditWindow();
    m_panel->EditZone(event.GetId() - kIdEditZoneFirst);
}

void CMainFrame::OnSelectTemplateItem(wxCommandEvent& event)
{
    const int index = event.GetId() - kIdTemplateFirst;
    if (index < 0 || index >= GetTemplateCount())
        return;
    m_currentIndex = index;
    m_currentTemplate = m_templates[static_cast<std::size_t>(index)].get();
    MoveCurrentToFront();
}

// ---- Help -------------------------------------------------------------------

void CMainFrame::OnViewHelp(wxCommandEvent&)
{
    // Without the page, an empty path would open the working folder.
    const wxString path = GetResourcePath("help", "html");
    if (!path.empty())
        LaunchFile(path);
}

void CMainFrame::OnVisitWebsite(wxCommandEvent&)
{
    LaunchURL(kWebsite);
}

void CMainFrame::OnOnlineSupport(wxCommandEvent&)
{
    LaunchURL(kWebsite + "/support/");
}

void CMainFrame::OnAbout(wxCommandEvent&)
{
    HideEditWindow();
    CEditorApp& app = wxGetApp();
    CAboutDialog dialog(this, GetResourcePath("signatures", "png"), "About " + app.GetEditorName(),
                        app.GetAboutText(), 26);
    dialog.ShowModal();
}

void CMainFrame::OnPreferences(wxCommandEvent&)
{
    HideEditWindow();
    // The preferences dialog comes with the editing dialogs.
    StandInCalls.push_back("OnPreferences");
    RequestRedraw();
}
