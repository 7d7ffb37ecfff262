// The main window's File menu: new, open, revert, import, the recent files,
// save, save as and close.

#include "Common/app/MainFrame.h"

#include "Common/app/ChooseFile.h"
#include "Common/app/EditorApp.h"
#include "Common/app/Preferences.h"
#include "Common/dialogs/EditControlDialog.h"
#include "Common/formats/TemplateImport.h"
#include "Common/model/EditorTemplate.h"
#include "Common/model/SysExStream.h"
#include "Common/model/TemplateLocalData.h"

#include <wx/filename.h>
#include <wx/menu.h>

#include <filesystem>
#include <system_error>

namespace
{
wxString TemplateWildcard()
{
    return FileFilter("SysEx Dump", ".syx");
}

int Ask(const wxString& text, long style)
{
    return wxGetApp().ShowMessage(text, style);
}

void Tell(const wxString& text)
{
    wxGetApp().ShowMessage(text, wxOK);
}

// The system's cause on a line of its own, after a text that may name
// another one.
wxString WithCause(const wxString& text, const std::error_code& cause)
{
    return cause ? text + "\n\nThe system reported: " + wxString(cause.message()) : text;
}

// Why a path that is not a file is more than missing: a folder, or a folder
// on the way that may not be searched.
std::error_code WhyNotAFile(const wxString& path)
{
    std::error_code error;
    const auto status = std::filesystem::status(static_cast<const char*>(path.fn_str()), error);
    if (error)
        return error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory
                   ? std::error_code()
                   : error;
    if (std::filesystem::is_directory(status))
        return std::make_error_code(std::errc::is_a_directory);
    return {};
}
}

void CMainFrame::ReleaseEditWindow()
{
    HideEditWindow();
    if (m_editDialog)
        m_editDialog->SetControl(nullptr);
}

// ---- Open, revert and import -------------------------------------------------

void CMainFrame::OpenTemplate(const wxString& path, bool open)
{
    if (!FindFileOrSaySo(path))
        return;
    const int index = m_open.Find(path);
    if (index >= 0)
        RevertTemplate(index, path, open);
    else if (open)
        OpenNewTemplate(path);
    else
        ImportControls(path);
}

bool CMainFrame::FindFileOrSaySo(const wxString& path)
{
    if (wxFileName::FileExists(path))
        return true;
    Tell(WithCause("Cannot find file: " + path + "\n\nIt may have been moved or deleted.", WhyNotAFile(path)));
    if (RemoveRecentFile(path))
        UpdateWindowState();
    return false;
}

bool CMainFrame::ReadTemplateFile(const wxString& path, CEditorTemplate& target, bool announceConversion)
{
    CSysExStream message;
    bool converted = false;
    std::error_code cause;
    // Marked saved before the read, so that a repair while reading leaves it
    // modified: a save would not write what the file holds.
    const bool modified = !target.IsSaved();
    target.SetSaved(true);
    // The import changes the target only once the dump has been read whole.
    if (!message.ReadFromFile(wxFileName(path), 0, nullptr, &cause) || !ImportTemplate(message, &target, &converted))
    {
        target.SetSaved(!modified);
        const wxString status =
            wxString::Format("Unable to open template: %s - the file is not a valid template file", path);
        Tell(WithCause(status, cause));
        SetStatus(status);
        return false;
    }
    target.SetHasFile(true);
    target.SetFileName(path);
    // Save may write over the file while it holds what was read; not over a
    // converted one, which would lose the dump of the model it came from.
    if (converted)
        target.GetFileRecord().Forget();
    else
        target.GetFileRecord().Take(wxFileName(path));
    if (announceConversion && converted)
    {
        Tell("This template has been imported from a template originally for the " + GetTemplateModelName(message) +
             ".\n\nIf you save this template, it will be saved as a " + wxGetApp().GetProductName() +
             " template, which may result in loss of data.  To avoid this, choose \"Save As...\" from the File "
             "menu.\n\nYou can find all of the controls from the original template by right-clicking on a control "
             "and choosing \"Imported Controls\".");
        target.SetSaved(false);
    }
    return true;
}

void CMainFrame::FinishOpening(const wxString& path)
{
    UpdateWindowState();
    SetTemplateStatus(wxString::Format("Opened template: %s", path));
}

void CMainFrame::OpenNewTemplate(const wxString& path)
{
    std::unique_ptr<CEditorTemplate> target(wxGetApp().CreateTemplate());
    if (!ReadTemplateFile(path, *target, true))
        return;
    AddRecentFile(path);
    SetLastFolderOf(path);
    if (target->GetLocals()->DeviceFlag &&
        Ask("This template is an Ostrel standard template.\nEditing it may cause unexpected behaviour if you load it "
            "back onto your unit.\n\nDo you still want to edit this template?",
            wxYES_NO) != wxYES)
        return;
    AddTemplate(std::move(target));
    GetCurrentTemplate()->ClearHistory();
    GetCurrentTemplate()->SetFileName(path);
    FinishOpening(path);
}

void CMainFrame::RevertTemplate(int index, const wxString& path, bool open)
{
    SelectTemplate(index);
    if (GetCurrentTemplate()->IsSaved())
        return;
    if (Ask("This template is already loaded.  Do you want to revert to the version on disk?", wxYES_NO) != wxYES)
        return;
    if (!open)
    {
        ReReadForImport(path);
        return;
    }
    // The file is read into a fresh template: the open one is replaced only
    // once the file has been read.
    std::unique_ptr<CEditorTemplate> target(wxGetApp().CreateTemplate());
    if (!ReadTemplateFile(path, *target, true))
        return;
    AddRecentFile(path);
    SetLastFolderOf(path);
    ReleaseEditWindow();
    // Kept until the panel has let go of it.
    const std::unique_ptr<CEditorTemplate> replaced = m_open.Replace(index, std::move(target));
    SelectTemplate(index);
    GetCurrentTemplate()->SetFileName(path);
    FinishOpening(path);
}

void CMainFrame::ImportControls(const wxString& path)
{
    CEditorTemplate* current = GetCurrentTemplate();
    if (!current)
        return;
    const std::unique_ptr<CEditorTemplate> source(wxGetApp().CreateTemplate());
    if (!ReadTemplateFile(path, *source, false))
        return;
    // Only a converted dump brings imported controls.
    current->AddImportedControls(*source);
    FinishOpening(path);
}

void CMainFrame::ReReadForImport(const wxString& path)
{
    CEditorTemplate* current = GetCurrentTemplate();
    // The settings window would show values from before the read.
    ReleaseEditWindow();
    // A converted read starts the template again from its defaults: the
    // controls imported so far are put back in front of the new ones.
    std::vector<CBaseControlState> imported;
    imported.swap(current->GetImportedControls());
    const bool read = ReadTemplateFile(path, *current, false);
    std::vector<CBaseControlState>& now = current->GetImportedControls();
    now.insert(now.begin(), imported.begin(), imported.end());
    if (read)
        FinishOpening(path);
}

void CMainFrame::ChooseAndOpenTemplate(bool open)
{
    wxString path;
    if (ChooseOpenFile(path, TemplateWildcard(), open ? "Open Template" : "Import Controls from Template"))
        OpenTemplate(path, open);
    else
        SetStatus(open ? "Open cancelled" : "Import cancelled");
}

void CMainFrame::OnOpen(wxCommandEvent&)
{
    ChooseAndOpenTemplate(true);
}

void CMainFrame::OnImportControls(wxCommandEvent&)
{
    ChooseAndOpenTemplate(false);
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
    OnTemplateSettings(event);
}

// ---- Save and close -------------------------------------------------------------

void CMainFrame::SaveCurrentTemplate()
{
    CEditorTemplate* editorTemplate = GetCurrentTemplate();
    if (!editorTemplate)
        return;
    wxString path = editorTemplate->GetFileName();
    bool chosen = editorTemplate->HasFile();
    if (chosen && !editorTemplate->GetFileRecord().MayWriteOver(wxFileName(path)))
    {
        // The file holds more than the template read from it or written
        // there, or has changed since: Save As, offering the template's own
        // name beside it, so it is replaced only when the user chooses it.
        path = wxFileName(path).GetPathWithSep() + editorTemplate->GetNameAsFileName();
        chosen = false;
    }
    if (!chosen)
        chosen = ChooseSaveFile(path, "SysEx Dump", ".syx", "Save Template", editorTemplate);
    if (chosen)
        WriteCurrentTemplate(path);
    else
    {
        SetStatus("Save canceled");
        UpdateWindowState();
    }
}

void CMainFrame::WriteCurrentTemplate(const wxString& path)
{
    CEditorTemplate* editorTemplate = GetCurrentTemplate();
    wxString status;
    std::error_code cause;
    const CSysExStream dump = editorTemplate->ToSysEx();
    if (dump.WriteToFile(wxFileName(path), false, &cause))
    {
        editorTemplate->GetFileRecord().Take(dump.Bytes());
        status = wxString::Format("Saved template to: %s", path);
        editorTemplate->SetSaved(true);
        editorTemplate->SetHasFile(true);
        editorTemplate->SetFileName(path);
        AddRecentFile(path);
        SetLastFolderOf(path);
    }
    else
    {
        // The template keeps the file it had and stays modified.
        status = wxString::Format("Unable to save template to: %s\n\nEnsure the file is not read-only.", path);
        Tell(WithCause(status, cause));
    }
    SetTemplateStatus(status);
    UpdateWindowState();
}

void CMainFrame::OnSave(wxCommandEvent&)
{
    SaveCurrentTemplate();
}

void CMainFrame::OnSaveAs(wxCommandEvent&)
{
    CEditorTemplate* editorTemplate = GetCurrentTemplate();
    if (!editorTemplate)
        return;
    wxString path = editorTemplate->GetFileName();
    if (ChooseSaveFile(path, "SysEx Dump", ".syx", "Save Template As", editorTemplate))
        WriteCurrentTemplate(path);
}

wxString CMainFrame::NameForQuestion(const CEditorTemplate& editorTemplate) const
{
    return editorTemplate.HasFile() ? editorTemplate.GetFileName() : editorTemplate.GetName();
}

bool CMainFrame::SaveChangesFirst()
{
    CEditorTemplate* editorTemplate = GetCurrentTemplate();
    // Escape and the close box answer Cancel.
    const int answer = Ask(wxString::Format("Save changes to template \"%s\"?", NameForQuestion(*editorTemplate)),
                           wxYES_NO | wxCANCEL);
    if (answer == wxYES)
    {
        SaveCurrentTemplate();
        return editorTemplate->IsSaved();
    }
    return answer == wxNO;
}

void CMainFrame::CloseCurrentTemplate()
{
    if (!GetCurrentTemplate())
        return;
    HideEditWindow();
    if (!GetCurrentTemplate()->IsSaved() && !SaveChangesFirst())
        return;
    ReleaseEditWindow();
    // Kept until the panel has let go of it.
    const std::unique_ptr<CEditorTemplate> closed = m_open.RemoveCurrent();
    // The status text named a control or a file of the closed template.
    SetStatus(wxEmptyString);
    ShowCurrentTemplate();
}

void CMainFrame::OnClose(wxCommandEvent&)
{
    CloseCurrentTemplate();
}
