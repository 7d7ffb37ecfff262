#include "Common/transfer/BulkDumpDialog.h"

#include "Common/Resources/ResourcePath.h"
#include "Common/app/AccessibleName.h"
#include "Common/app/ChooseFile.h"
#include "Common/app/DoublePressGuard.h"
#include "Common/app/EditorApp.h"
#include "Common/app/ListRows.h"
#include "Common/app/MainFrame.h"
#include "Common/app/QuestionWatch.h"
#include "Common/app/ResourceCheck.h"
#include "Common/app/SyxFileDropTarget.h"
#include "Common/model/AsciiText.h"
#include "Common/model/EditorTemplate.h"
#include "Common/model/IBulkDump.h"
#include "Common/model/IBulkEntry.h"
#include "Common/model/SysExStream.h"
#include "Common/transfer/BankEntryFiles.h"
#include "Common/transfer/BankEntryNames.h"
#include "Common/transfer/BankFile.h"
#include "Common/transfer/BankReceive.h"
#include "Common/transfer/BulkEntryRenameDialog.h"
#include "Common/transfer/EntryFileDropTarget.h"
#include "Common/transfer/TransferPacing.h"

#include <algorithm>
#include <array>
#include <utility>

#include <wx/accel.h>
#include <wx/arrstr.h>
#include <wx/button.h>
#include <wx/dataview.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/utils.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

wxIMPLEMENT_DYNAMIC_CLASS(CBulkDumpDialog, wxDialog);

namespace
{
CBulkDumpDialog::PopupMenuHandler s_popupMenuHandler;

void Tell(const wxString& text)
{
    wxGetApp().ShowMessage(text, wxOK);
}

// The factory bank's file; where none is, what stands in its place in the
// first resource folder that has something of its name (a folder, a pipe),
// whose read then says why it is no bank. Empty when there is nothing.
wxString FactoryBankPath()
{
    const wxString path = GetResourcePath("FactorySettings", "blk");
    if (!path.empty())
        return path;
    for (const wxString& folder : GetResourceFolders())
    {
        const wxFileName standIn(folder, "FactorySettings", "blk");
        if (standIn.Exists(wxFILE_EXISTS_ANY))
            return standIn.GetFullPath();
    }
    return wxString();
}

// The device serves one transfer at a time: a listen of the main window
// ends when this window starts one.
void GiveWayToTransfer()
{
    if (CMainFrame* window = wxGetApp().GetMainWindow())
        window->GiveWayToTransfer();
}
}

void CBulkDumpDialog::SetPopupMenuHandler(PopupMenuHandler handler)
{
    s_popupMenuHandler = std::move(handler);
}

CBulkDumpDialog::CBulkDumpDialog(wxWindow* parent, bool bulkMode, wxWindowID, const wxString& title,
                                 const wxPoint&, const wxSize&, long)
{
    Create(parent, bulkMode, title);
}

CBulkDumpDialog::~CBulkDumpDialog()
{
    // The manager must not call back into a dialog that is gone, even for
    // an entry handed over just before a cancel.
    MIDIManager::ReleaseListeners(this, this);
    // What was not taken just before the window closed is said once it has
    // gone.
    if (const wxString text = DescribeNotTaken(); !text.empty())
        wxTheApp->CallAfter([text] { Tell(text); });
}

bool CBulkDumpDialog::Create(wxWindow* parent, bool bulkMode, const wxString& title)
{
    m_bulkMode = bulkMode;
    m_bank = NewBank();
    m_selectedRow = -1;
    m_sending = m_progressShown = m_cancelRequested = false;
    m_entryCounter = 0;
    if (!m_bank || !CreateControls(parent))
        return false;
    if (GetSizer())
    {
        GetSizer()->Fit(this);
        GetSizer()->SetSizeHints(this);
    }
    Centre(wxBOTH);
    SetTitle(title);
    SetDropTarget(new CEntryFileDropTarget(this));
    m_pressGuard = std::make_unique<CDoublePressGuard>(*this);
    return true;
}

bool CBulkDumpDialog::CreateControls(wxWindow* parent)
{
    if (!wxXmlResource::Get()->LoadDialog(this, parent, "ID_BULKDUMPDIALOG"))
        return false;
    m_list = XRCCTRL(*this, "Dump_Contents", wxDataViewListCtrl);
    m_hint = XRCCTRL(*this, "wxID_STATIC", wxStaticText);
    m_moveUp = XRCCTRL(*this, "Move_Item_Up", wxButton);
    m_moveDown = XRCCTRL(*this, "Move_Item_Down", wxButton);
    m_listen = XRCCTRL(*this, "Listen_For_Dump", wxButton);
    m_upload = XRCCTRL(*this, "Upload_Dump", wxButton);
    m_uploadFactory = XRCCTRL(*this, "Upload_Factory_Settings", wxButton);
    m_open = XRCCTRL(*this, "Open_Dump", wxButton);
    m_save = XRCCTRL(*this, "Save_Dump", wxButton);
    m_saveAll = XRCCTRL(*this, "Save_All", wxButton);
    m_ok = XRCCTRL(*this, "wxID_OK", wxButton);
    m_progressLine = XRCCTRL(*this, "ID_PROGLINE", wxWindow);
    m_progressText = XRCCTRL(*this, "ID_PORGMESSAGE", wxStaticText);
    m_progress = XRCCTRL(*this, "ID_PROGRESS", wxGauge);
    m_cancel = XRCCTRL(*this, "wxID_CANCEL", wxButton);
    for (wxWindow* control : std::initializer_list<wxWindow*>{
             m_list, m_hint, m_moveUp, m_moveDown, m_listen, m_upload, m_uploadFactory, m_open, m_save, m_saveAll,
             m_ok, m_progressLine, m_progressText, m_progress, m_cancel})
    {
        if (!control)
            return false;
    }

    m_hint->SetLabel("Ctrl+click to modify contents");
    SetAccessibleName(*m_list, "Entries");
    // At least as wide as its title.
    const int indexWidth = std::max(30, m_list->GetTextExtent("Index").x + 2 * m_list->GetCharWidth());
    m_list->AppendTextColumn("Index", wxDATAVIEW_CELL_INERT, indexWidth);
    m_list->AppendTextColumn("Name", wxDATAVIEW_CELL_INERT, 260);
    m_save->Disable();
    m_saveAll->Disable();
    EnableTransferButtons(false, true);
    UpdateMoveButtons();
    m_cancel->Disable();
    const bool singleMessage = wxGetApp().HasSingleMessageBulkDump();
    m_upload->Show(!singleMessage);
    m_uploadFactory->Show(m_bulkMode && !singleMessage);
    // The progress controls keep their room while hidden, so nothing moves
    // as a transfer begins or ends: a second click on Cancel lands where
    // Cancel was, not on OK, which would otherwise move up in its place.
    for (wxWindow* control : ProgressControls())
    {
        wxSizer* sizer = control->GetContainingSizer();
        if (wxSizerItem* item = sizer ? sizer->GetItem(control) : nullptr)
            item->SetFlag(item->GetFlag() | wxRESERVE_SPACE_EVEN_IF_HIDDEN);
    }
    ShowProgress(false);

    m_list->Bind(wxEVT_DATAVIEW_SELECTION_CHANGED, &CBulkDumpDialog::OnItemSelectionChanged, this);
    m_list->Bind(wxEVT_DATAVIEW_ITEM_CONTEXT_MENU, &CBulkDumpDialog::OnItemContextMenu, this);
    // Ctrl+click opens the entry menu as a right click does, once the click
    // is over: the menu then has the pointer to itself.
    BindCtrlClickOnRows(*m_list, [this](int row) { CallAfter([this, row] { OnCtrlClickRow(row); }); });
    Bind(wxEVT_BUTTON, &CBulkDumpDialog::OnMoveUp, this, m_moveUp->GetId());
    Bind(wxEVT_BUTTON, &CBulkDumpDialog::OnMoveDown, this, m_moveDown->GetId());
    Bind(wxEVT_BUTTON, &CBulkDumpDialog::OnListen, this, m_listen->GetId());
    Bind(wxEVT_BUTTON, &CBulkDumpDialog::OnUpload, this, m_upload->GetId());
    Bind(wxEVT_BUTTON, &CBulkDumpDialog::OnUploadFactorySettings, this, m_uploadFactory->GetId());
    Bind(wxEVT_BUTTON, &CBulkDumpDialog::OnOpen, this, m_open->GetId());
    Bind(wxEVT_BUTTON, &CBulkDumpDialog::OnSave, this, m_save->GetId());
    Bind(wxEVT_BUTTON, &CBulkDumpDialog::OnSaveAll, this, m_saveAll->GetId());
    Bind(wxEVT_BUTTON, &CBulkDumpDialog::OnOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CBulkDumpDialog::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_MENU, &CBulkDumpDialog::OnSaveEntryAs, this, kIdSaveEntryAs);
    Bind(wxEVT_MENU, &CBulkDumpDialog::OnReplaceEntry, this, kIdReplaceEntry);
    Bind(wxEVT_MENU, &CBulkDumpDialog::OnClearEntry, this, kIdClearEntry);
    Bind(wxEVT_MENU, &CBulkDumpDialog::OnRenameEntry, this, kIdRenameEntry);
    Bind(wxEVT_CLOSE_WINDOW, &CBulkDumpDialog::OnClose, this);
    // Escape is the window's own: with Cancel off the toolkit would press
    // OK for it.
    SetEscapeId(wxID_NONE);
    Bind(wxEVT_CHAR_HOOK, &CBulkDumpDialog::OnCharHook, this);
    // The main window's Quit key works here too: it closes this window
    // first, or says why not while a transfer keeps it open.
    wxAcceleratorEntry quit(wxACCEL_CTRL, 'Q', wxID_EXIT);
    SetAcceleratorTable(wxAcceleratorTable(1, &quit));
    Bind(wxEVT_MENU, &CBulkDumpDialog::OnQuit, this, wxID_EXIT);
    return true;
}

std::unique_ptr<IBulkDump> CBulkDumpDialog::NewBank() const
{
    CEditorApp& app = wxGetApp();
    return std::unique_ptr<IBulkDump>(m_bulkMode ? app.CreateBulkDump() : app.CreatePatchBank());
}

std::unique_ptr<IBulkEntry> CBulkDumpDialog::NewEntry() const
{
    CEditorApp& app = wxGetApp();
    if (m_bulkMode)
        return std::unique_ptr<IBulkEntry>(app.CreateTemplate());
    return std::unique_ptr<IBulkEntry>(app.CreatePatch());
}

wxString CBulkDumpDialog::BankExtension() const
{
    return m_bulkMode ? ".blk" : ".syx";
}

wxString CBulkDumpDialog::BankDescription() const
{
    return m_bulkMode ? "Bulk Dumps" : "SysEx Dump";
}

wxString CBulkDumpDialog::EntryKind() const
{
    return m_bulkMode ? "template" : "patch";
}

int CBulkDumpDialog::RowNumber(int row) const
{
    return m_bulkMode ? row + 1 : row;
}

wxString CBulkDumpDialog::BankWildcard() const
{
    return FileFilter(BankDescription(), BankExtension());
}

// ---- Controls -----------------------------------------------------------

void CBulkDumpDialog::EnableTransferButtons(bool complete, bool enable)
{
    m_listen->Enable(enable && MIDIManager::GetInputIndex() != -1);
    // Not while a transfer runs: a second send would start over the first.
    m_upload->Enable(complete && enable && MIDIManager::GetOutputIndex() != -1);
}

void CBulkDumpDialog::UpdateMoveButtons()
{
    const int count = m_list->GetItemCount();
    m_moveUp->Enable(m_selectedRow > 0 && m_selectedRow < count);
    m_moveDown->Enable(m_selectedRow >= 0 && m_selectedRow < count - 1);
}

void CBulkDumpDialog::EnableControls(bool enable)
{
    m_uploadFactory->Enable(enable);
    m_list->Enable(enable);
    m_open->Enable(enable);
    m_ok->Enable(enable);
    const bool complete = m_bank->IsComplete();
    EnableTransferButtons(complete, enable);
    m_save->Enable(complete && enable);
    m_saveAll->Enable(complete && enable);
    if (complete && enable)
    {
        UpdateMoveButtons();
    }
    else
    {
        m_moveUp->Disable();
        m_moveDown->Disable();
    }
}

std::array<wxWindow*, 4> CBulkDumpDialog::ProgressControls() const
{
    return {m_progressLine, m_progressText, m_progress, m_cancel};
}

void CBulkDumpDialog::ShowProgress(bool show)
{
    // Their room is kept: the window keeps its size, a size the person gave
    // it included.
    for (wxWindow* control : ProgressControls())
        control->Show(show);
    Layout();
    Refresh();
}

void CBulkDumpDialog::BeginProgress(int range, const wxString& text)
{
    ShowProgress(true);
    m_progressText->SetLabel(text);
    m_progress->SetRange(range);
    m_progress->SetValue(0);
    m_progressShown = true;
    m_cancelRequested = false;
    EnableControls(false);
    m_cancel->Enable();
    // The one control that works meanwhile takes the keys, which would
    // otherwise reach no control at all (the one that had them is off).
    m_cancel->SetFocus();
}

void CBulkDumpDialog::EndProgress()
{
    ShowProgress(false);
    m_progressText->SetLabel(wxEmptyString);
    m_progress->SetValue(0);
    EnableControls(true);
    m_cancel->Disable();
    m_progressShown = false;
    // Not back to the button that started the transfer: the same key
    // pressed again would start it over.
    GiveKeysTo();
}

bool CBulkDumpDialog::SetProgress(int value, const wxString& text)
{
    if (!text.empty())
        m_progressText->SetLabel(text);
    m_progress->SetValue(value);
    return !m_cancelRequested;
}

void CBulkDumpDialog::GiveKeysTo(wxWindow* preferred)
{
    wxWindow* list = m_list->GetItemCount() > 0 ? m_list : nullptr;
    for (wxWindow* control : std::initializer_list<wxWindow*>{preferred, list, m_open, m_ok})
    {
        if (control && control->IsEnabled() && control->IsShown())
        {
            control->SetFocus();
            return;
        }
    }
}

wxVector<wxVariant> CBulkDumpDialog::RowValues(int row) const
{
    wxVector<wxVariant> values;
    values.push_back(wxString::Format("%d", RowNumber(row)));
    // A newline or a tab from a file would break or stretch the row.
    values.push_back(ControlsAsBlanks(m_bank->GetEntry(row)->GetName()));
    return values;
}

void CBulkDumpDialog::RefreshList()
{
    m_list->DeleteAllItems();
    m_selectedRow = -1;
    const bool complete = m_bank->IsComplete();
    if (complete)
    {
        for (int i = 0; i < m_bank->GetCount(); ++i)
            m_list->AppendItem(RowValues(i));
    }
    m_save->Enable(complete);
    m_upload->Enable(complete);
    m_saveAll->Enable(complete);
    UpdateMoveButtons();
}

void CBulkDumpDialog::RefreshRow(int row)
{
    if (row < 0 || row >= m_list->GetItemCount())
        return;
    const wxVector<wxVariant> values = RowValues(row);
    for (unsigned column = 0; column < values.size(); ++column)
        m_list->SetValue(values[column], static_cast<unsigned>(row), column);
    // Told as a changed row: a changed value alone is only drawn again and
    // would not reach screen readers. The row stays where it is, and so do
    // the selection and the current row (a row put in anew would leave the
    // arrow keys going on from elsewhere).
    m_list->GetStore()->ItemChanged(m_list->RowToItem(row));
}

void CBulkDumpDialog::TakeBank(std::unique_ptr<IBulkDump> bank)
{
    m_bank = std::move(bank);
    RefreshList();
}

bool CBulkDumpDialog::AskSaveChanges()
{
    if (!m_bank->IsModified())
        return true;
    switch (wxGetApp().ShowMessage("Do you want to save your changes to the dump?", wxYES_NO | wxCANCEL))
    {
    case wxYES:
        // Only a bank that was saved may be let go.
        return SaveBankAs();
    case wxNO:
        return true;
    default:
        return false;
    }
}

bool CBulkDumpDialog::SaveBankAs()
{
    wxString path;
    if (!ChooseSaveFile(path, BankDescription(), BankExtension()))
        return false;
    std::error_code cause;
    if (!SaveDump(path, &cause))
    {
        Tell("Unable to save file: " + path + "\n" + WriteFailureHint(cause));
        return false;
    }
    return true;
}

bool CBulkDumpDialog::SaveDump(const wxString& path, std::error_code* cause)
{
    return SaveBankFile(*m_bank, path, cause);
}

// ---- Receiving ----------------------------------------------------------

void CBulkDumpDialog::StartListening()
{
    GiveWayToTransfer();
    if (!MIDIManager::StartListening(this, this))
    {
        DisableTransfers();
        wxGetApp().ReportInputDeviceLost();
        return;
    }
    m_receive = std::make_unique<CBankReceive>(NewBank(), [this] { return NewEntry(); }, m_bulkMode);
    m_failedReceive = false;
    m_entryCounter = 0;
    m_sending = false;
    BeginProgress(m_bank->GetCount(), "Awaiting dump...");
}

void CBulkDumpDialog::DisableTransfers()
{
    EnableTransferButtons(false, false);
    GiveKeysTo();
}

int CBulkDumpDialog::ReceivedCount() const
{
    return m_receive ? m_receive->GetStored() : 0;
}

void CBulkDumpDialog::StopReceiving()
{
    m_receive.reset();
    m_entryCounter = 0;
    EndProgress();
}

void CBulkDumpDialog::EndReceiving(wxString why)
{
    // Nothing the device goes on sending is taken for this receive; what
    // came of it already needs no word beyond this one.
    if (MIDIManager::IsListeningFor(this))
        MIDIManager::StopListening();
    StopReceiving();
    m_failedReceive = true;
    Tell(why);
}

// Every entry arrived: the received bank replaces the list's.
void CBulkDumpDialog::FinishReceiving()
{
    const wxString passedOver = m_receive->DescribePassedOver();
    std::unique_ptr<IBulkDump> bank = m_receive->TakeBank();
    bank->SetComplete(true);
    // Listed first: the keys go to the list once the receive has ended.
    TakeBank(std::move(bank));
    StopReceiving();
    if (!passedOver.empty())
        Tell("The bank was received.\n\n" + passedOver);
}

void CBulkDumpDialog::ReportUnreadableDump()
{
    EndReceiving(CBankReceive::kUnreadableText);
}

void CBulkDumpDialog::OnCompleteSysEx(const CSysExStream& message)
{
    if (!m_receive)
        return;
    if (wxGetApp().HasSingleMessageBulkDump())
    {
        if (ParseWholeDump(message, *m_receive->GetBank()))
            FinishReceiving();
        return;
    }

    switch (m_receive->Take(message))
    {
    case CBankReceive::eStep::Ended:
    {
        const wxString passedOver = m_receive->DescribePassedOver();
        EndReceiving(m_receive->GetEndText() + (passedOver.empty() ? wxString() : "\n\n" + passedOver));
        return;
    }
    case CBankReceive::eStep::Complete:
        FinishReceiving();
        return;
    case CBankReceive::eStep::Stored:
    case CBankReceive::eStep::PassedOver:
        break;
    }
    const int received = m_receive->GetStored();
    if (!SetProgress(received, received == 0 ? wxString("Awaiting dump...")
                                             : wxString::Format("Receiving %d...", received + 1)))
    {
        StopReceiving();
        return;
    }
    // Listening on before the next tick: entries sent back to back are this
    // receive's, and none is lost.
    if (!MIDIManager::ContinueListening(this, this))
    {
        StopReceiving();
        DisableTransfers();
        wxGetApp().ReportInputDeviceLost();
    }
}

bool CBulkDumpDialog::ParseWholeDump(const CSysExStream& message, IBulkDump& bank)
{
    m_entryCounter = 0;
    if (!ParseSingleMessageBank(bank, message, [this] { return NewEntry(); }))
    {
        ReportUnreadableDump();
        return false;
    }
    return true;
}

void CBulkDumpDialog::OnInterruptedSysEx(const CSysExStream& received)
{
    if (!m_receive)
        return;
    if (wxGetApp().HasSingleMessageBulkDump())
    {
        EndReceiving(wxString::Format("The dump was interrupted: the device stopped sending it after %zu bytes, so "
                                      "the bank was not received.\n\nPress \"Receive Bank\", then send the dump "
                                      "again.",
                                      received.Bytes().size()));
        return;
    }
    // Before the bank begins, what is cut short is passed over and the
    // receive goes on; in the bank it ends the receive, never counting on.
    if (m_receive->TakeInterrupted(received) == CBankReceive::eStep::Ended)
        EndReceiving(m_receive->GetEndText());
}

void CBulkDumpDialog::OnSysExAfterListen(const CSysExStream& message, bool)
{
    // What the device went on sending once a receive had ended never goes
    // into the next one: it is said, once, for all that comes together.
    if (m_failedReceive)
        return;
    if (!CBankEntryNames(m_bulkMode).Note(message, m_notTaken))
        ++m_othersNotTaken;
    if (!std::exchange(m_notTakenToSay, true))
        CallAfter(&CBulkDumpDialog::SayNotTaken);
}

wxString CBulkDumpDialog::DescribeNotTaken()
{
    const wxString what = CBankEntryNames(m_bulkMode).Describe(
        m_notTaken, m_othersNotTaken, "a message that is no bank entry", "%d messages that are no bank entries");
    if (what.empty())
        return what;
    const bool one = CBankEntryNames::IsOne(m_notTaken, m_othersNotTaken);
    m_notTaken.clear();
    m_othersNotTaken = 0;
    m_notTakenToSay = false;
    return "The device went on sending after the receive had ended: " + what + (one ? " was" : " were") +
           " not taken.";
}

void CBulkDumpDialog::SayNotTaken()
{
    const wxString text = DescribeNotTaken();
    if (!text.empty())
        Tell(text);
}

// ---- Progress -------------------------------------------------------------

void CBulkDumpDialog::OnUpdate()
{
    // Before the write of an entry handed over: a send shows its progress
    // at each hand-over.
    if (!m_handedOver.empty() || m_sending || !m_progressShown)
        return;
    const wxString text = wxGetApp().HasSingleMessageBulkDump()
                              ? wxString("Receiving dump...")
                              : wxString::Format("Receiving %d...", ReceivedCount() + 1);
    if (!SetProgress(ReceivedCount(), text))
    {
        StopReceiving();
        MIDIManager::StopListening();
    }
}

void CBulkDumpDialog::OnIdle()
{
    if (m_sending || !m_progressShown)
        return;
    if (!SetProgress(ReceivedCount(), wxEmptyString))
    {
        StopReceiving();
        MIDIManager::StopListening();
    }
}

void CBulkDumpDialog::OnSuccess()
{
    // A listen's success needs nothing: its message follows.
    if (m_handedOver.empty() || !TakeSendOutcome())
        return;
    m_pause.Wait(GetBulkSendPause(m_bulkMode, wxGetApp().GetTemplateModel()), [this] { SendNextEntry(); });
}

void CBulkDumpDialog::OnFailure()
{
    if (m_handedOver.empty())
    {
        StopReceiving();
        Tell("Error receiving bulk dump");
        return;
    }
    if (TakeSendOutcome())
        EndSending();
    // Also for the entry in hand at a cancel: it did not reach the device.
    Tell("Error sending bulk dump");
}

bool CBulkDumpDialog::TakeSendOutcome()
{
    const int number = m_handedOver.front();
    m_handedOver.pop_front();
    return m_sending && number == m_sendNumber;
}

// ---- Sending ----------------------------------------------------------------

void CBulkDumpDialog::StartSending(IBulkDump& bank)
{
    if (!bank.IsComplete())
        return;
    GiveWayToTransfer();
    m_outgoing = &bank;
    m_entryCounter = 0;
    m_sending = true;
    ++m_sendNumber;
    BeginProgress(bank.GetCount(), "Writing dump...");
    SendNextEntry();
}

void CBulkDumpDialog::SendNextEntry()
{
    if (!m_outgoing)
        return;
    // Cancel stops the send before the next entry.
    if (m_cancelRequested || m_entryCounter == m_outgoing->GetCount())
    {
        EndSending();
        return;
    }
    const CSysExStream bytes = m_outgoing->GetEntry(m_entryCounter)->ToSysEx();
    if (!MIDIManager::StartSending(bytes.Bytes(), this, EntryLabel(m_entryCounter)))
    {
        EndSending();
        DisableTransfers();
        wxGetApp().ReportOutputDeviceLost();
        return;
    }
    m_handedOver.push_back(m_sendNumber);
    ++m_entryCounter;
    SetProgress(m_entryCounter, wxString::Format("Writing %d...", m_entryCounter));
}

CSendLabel CBulkDumpDialog::EntryLabel(int index) const
{
    if (!m_bulkMode)
        return {"patch", "patches", wxString::Format("patch %d", RowNumber(index))};
    const wxString bank = m_outgoing && m_outgoing == m_factory.get() ? "factory bank" : "bank";
    return {"template", "templates", wxString::Format("%s entry %d", bank, RowNumber(index))};
}

void CBulkDumpDialog::EndSending()
{
    m_sending = false;
    m_outgoing = nullptr;
    m_factory.reset();
    m_entryCounter = 0;
    EndProgress();
}

// ---- Buttons ----------------------------------------------------------------

void CBulkDumpDialog::OnListen(wxCommandEvent&)
{
    if (AskSaveChanges())
        StartListening();
}

void CBulkDumpDialog::OnUpload(wxCommandEvent&)
{
    StartSending(*m_bank);
}

void CBulkDumpDialog::OnUploadFactorySettings(wxCommandEvent&)
{
    m_uploadFactory->Disable();
    const wxString path = FactoryBankPath();
    std::unique_ptr<IBulkDump> factory = NewBank();
    CBankReadFailure failure;
    if (!factory || path.empty() || !LoadBankFile(*factory, path, &failure))
    {
        // The button stays of use: the file may be put back meanwhile.
        m_uploadFactory->Enable();
        GiveKeysTo(m_uploadFactory);
        if (path.empty())
            Tell(DescribeMissingResources(
                "The factory bank could not be read, so nothing was sent. This file is missing:",
                {"FactorySettings.blk"}));
        else
            Tell("The factory bank could not be read from file: " + path + "\n\n" +
                 BankReadFailureText(failure, factory ? factory->GetCount() : 0, EntryKind()) +
                 "\n\nNothing was sent.");
        return;
    }
    m_factory = std::move(factory);
    StartSending(*m_factory);
}

void CBulkDumpDialog::OnOpen(wxCommandEvent&)
{
    if (!AskSaveChanges())
        return;
    wxString path;
    if (!ChooseOpenFile(path, BankWildcard()))
        return;
    std::unique_ptr<IBulkDump> opened = NewBank();
    if (wxGetApp().HasSingleMessageBulkDump())
    {
        CSysExStream message;
        std::error_code cause;
        if (!message.ReadFromFile(wxFileName(path), 0, nullptr, &cause) && cause)
        {
            Tell("Unable to load dump from file: " + path + "\n\n" +
                 BankReadFailureText(CBankReadFailure::FromCause(cause), opened->GetCount(), EntryKind()));
            return;
        }
        if (ParseWholeDump(message, *opened))
        {
            opened->SetComplete(true);
            opened->SetModified(false);
            TakeBank(std::move(opened));
        }
        return;
    }
    CBankReadFailure failure;
    if (!LoadBankFile(*opened, path, &failure))
    {
        Tell("Unable to load dump from file: " + path + "\n\n" +
             BankReadFailureText(failure, opened->GetCount(), EntryKind()));
        return;
    }
    TakeBank(std::move(opened));
}

void CBulkDumpDialog::OnSave(wxCommandEvent&)
{
    SaveBankAs();
}

void CBulkDumpDialog::OnSaveAll(wxCommandEvent&)
{
    wxString folder;
    for (;;)
    {
        if (!ChooseFolder(folder, wxString("Select a location to extract the contents of the ") +
                                      (m_bulkMode ? "bulk dump " : "patch bank ") + "to:"))
            return;
        const eSaveTargets check = CheckSaveTargets(BankEntryPaths(*m_bank, folder));
        if (check == eSaveTargets::Refused)
            return;
        if (check == eSaveTargets::Accepted)
            break;
    }
    // One message after the walk: a full disk fails most of the files.
    const std::vector<CEntryWriteFailure> failed = SaveAllBankEntryFiles(*m_bank, folder);
    if (!failed.empty())
        Tell(SaveAllFailureText(failed, m_bank->GetCount(), folder));
}

void CBulkDumpDialog::OnOK(wxCommandEvent&)
{
    if (!AskSaveChanges())
        return;
    if (IsModal())
        EndModal(0);
}

void CBulkDumpDialog::OnCancel(wxCommandEvent&)
{
    m_cancelRequested = true;
    // A send stops at once: the entry being written still goes out (its
    // outcome is the cancelled send's), and no other.
    if (m_sending)
    {
        m_pause.Cancel();
        EndSending();
        return;
    }
    // So does a receive, however it waits: no tick may read the cancel for
    // a while, as a listen asked for behind the entry of a cancelled send
    // starts only once the device has that entry.
    if (m_progressShown)
    {
        StopReceiving();
        if (MIDIManager::IsListeningFor(this))
            MIDIManager::StopListening();
    }
}

void CBulkDumpDialog::OnQuit(wxCommandEvent&)
{
    if (m_progressShown)
    {
        Tell(TransferRunningText("the editor cannot quit yet"));
        return;
    }
    // Quitting closes this window first, and asks about the bank as closing
    // it does; the main window quits once the window is gone.
    if (!AskSaveChanges())
        return;
    m_quitRequested = true;
    if (IsModal())
        EndModal(0);
}

wxString CBulkDumpDialog::TransferRunningText(const wxString& refused) const
{
    if (m_sending)
        return "The bank is still being sent to the device, so " + refused +
               ".\n\nPress Cancel to stop the send (the entry being sent still goes out), or wait until it has "
               "finished.";
    return "The bank is still being received from the device, so " + refused +
           ".\n\nPress Cancel to stop receiving, or wait until every entry has arrived.";
}

void CBulkDumpDialog::OnCharHook(wxKeyEvent& event)
{
    if (event.GetKeyCode() != WXK_ESCAPE || event.HasAnyModifiers())
    {
        event.Skip();
        return;
    }
    // Cancel while a transfer runs, else the close box.
    if (m_progressShown)
    {
        wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
        OnCancel(cancel);
        return;
    }
    Close();
}

void CBulkDumpDialog::OnClose(wxCloseEvent& event)
{
    if (m_progressShown)
    {
        if (event.CanVeto())
            event.Veto();
        Tell(TransferRunningText("this window cannot be closed yet"));
        return;
    }
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    OnOK(ok);
}

// ---- The list and its entries ---------------------------------------------

void CBulkDumpDialog::OnItemSelectionChanged(wxDataViewEvent&)
{
    const wxDataViewItem item = m_list->GetSelection();
    m_selectedRow = item.IsOk() ? m_list->ItemToRow(item) : -1;
    UpdateMoveButtons();
}

void CBulkDumpDialog::OnCtrlClickRow(int row)
{
    // As a click without Ctrl would: the row is the list's selected and
    // current one, and the list has the keys.
    if (!m_list->IsEnabled() || row < 0 || row >= m_list->GetItemCount())
        return;
    m_list->SetFocus();
    SetCurrentRow(*m_list, row);
    m_selectedRow = row;
    UpdateMoveButtons();
    ShowEntryMenu(row);
}

void CBulkDumpDialog::OnItemContextMenu(wxDataViewEvent& event)
{
    if (!event.GetItem().IsOk())
        return;
    ShowEntryMenu(m_list->ItemToRow(event.GetItem()));
}

void CBulkDumpDialog::ShowEntryMenu(int row)
{
    // The move buttons follow selections, not the menu.
    m_selectedRow = row;
    wxMenu menu;
    menu.Append(kIdSaveEntryAs, "&Save as...", wxEmptyString);
    menu.Append(kIdReplaceEntry, "&Replace with...", wxEmptyString);
    menu.AppendSeparator();
    if (m_bulkMode)
        menu.Append(kIdClearEntry, "&Clear", wxEmptyString);
    else
        menu.Append(kIdRenameEntry, "&Rename...", wxEmptyString);
    const wxPoint point = ScreenToClient(wxGetMousePosition());
    int id = wxID_NONE;
    {
        // Its items act on the entry it was opened on.
        const CQuestionWatch::CScope asking;
        if (s_popupMenuHandler)
        {
            s_popupMenuHandler(*this, menu, point);
            return;
        }
        // The chosen item runs once the menu is gone: a file dialog opened
        // while the menu still holds the pointer and keyboard gets neither.
        id = GetPopupMenuSelectionFromUser(menu, point);
    }
    if (id == wxID_NONE)
        return;
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(this);
    ProcessWindowEvent(command);
}

void CBulkDumpDialog::OnSaveEntryAs(wxCommandEvent&)
{
    if (m_selectedRow < 0)
        return;
    IBulkEntry& entry = *m_bank->GetEntry(m_selectedRow);
    wxString path = entry.GetFileName();
    if (!ChooseSaveFile(path, "SysEx Dump", ".syx"))
        return;
    std::error_code cause;
    if (!SaveBankEntryFile(entry, path, &cause))
        Tell(EntryWriteFailureText(path, cause));
}

void CBulkDumpDialog::OnReplaceEntry(wxCommandEvent&)
{
    if (m_selectedRow < 0)
        return;
    wxString path;
    if (ChooseOpenFile(path, FileFilter("SysEx Dump", ".syx")))
        ReplaceEntry(path, m_selectedRow);
}

void CBulkDumpDialog::ReplaceEntry(const wxString& path, int row)
{
    const wxString failure = ReplaceEntryQuietly(path, row);
    if (!failure.empty())
        Tell(failure);
}

wxString CBulkDumpDialog::ReplaceEntryQuietly(const wxString& path, int row)
{
    const wxString kind = EntryKind();
    std::error_code cause;
    wxString failure;
    switch (ReplaceBankEntry(*m_bank, row, path, NewEntry(), &cause))
    {
    case eEntryFileRead::Missing:
        failure = "Unable to load \"" + path + "\" - The file may have been moved or deleted.";
        break;
    case eEntryFileRead::Unreadable:
        failure = "Unable to load \"" + path + "\" - " + SystemCauseText(cause);
        break;
    case eEntryFileRead::NoMessage:
        failure = "Unable to load \"" + path + "\" - The file holds no complete " + kind + " dump.";
        break;
    case eEntryFileRead::NotAnEntry:
        failure = "The file \"" + path + "\" is not a valid " + kind + " file.";
        break;
    case eEntryFileRead::Replaced:
        break;
    }
    RefreshRow(row);
    if (row < m_list->GetItemCount())
        m_list->SetCurrentItem(m_list->RowToItem(row));
    return failure;
}

void CBulkDumpDialog::OnClearEntry(wxCommandEvent&)
{
    if (m_selectedRow < 0)
        return;
    m_bank->ClearEntry(m_selectedRow);
    RefreshRow(m_selectedRow);
}

void CBulkDumpDialog::OnRenameEntry(wxCommandEvent&)
{
    if (m_selectedRow < 0)
        return;
    CBulkEntryRenameDialog dialog(this, m_bank->GetEntry(m_selectedRow), 10099, "Rename", wxDefaultPosition,
                                  wxSize(400, 300));
    if (dialog.ShowModal() != 0)
        return;
    m_bank->SetModified(true);
    RefreshRow(m_selectedRow);
}

void CBulkDumpDialog::OnMoveUp(wxCommandEvent&)
{
    if (m_selectedRow > 0)
        SwapWithRow(m_selectedRow - 1);
}

void CBulkDumpDialog::OnMoveDown(wxCommandEvent&)
{
    if (m_selectedRow >= 0 && m_selectedRow < m_list->GetItemCount() - 1)
        SwapWithRow(m_selectedRow + 1);
}

void CBulkDumpDialog::SwapWithRow(int other)
{
    m_bank->SwapEntries(m_selectedRow, other);
    RefreshRow(m_selectedRow);
    RefreshRow(other);
    const wxDataViewItem item = m_list->RowToItem(other);
    m_list->EnsureVisible(item);
    m_selectedRow = other;
    // The current row too: the arrow keys go on from the moved entry.
    SetCurrentRow(*m_list, other);
    UpdateMoveButtons();
    // Back to the list: the next key or Ctrl+click is for its entries.
    m_list->SetFocus();
}

int CBulkDumpDialog::GetRowAtPoint(const wxPoint& point) const
{
    const wxPoint inList = m_list->ScreenToClient(ClientToScreen(point));
    if (!m_list->GetClientRect().Contains(inList))
        return -1;
    wxDataViewItem item;
    wxDataViewColumn* column = nullptr;
    m_list->HitTest(inList, item, column);
    // Over the header the toolkit may name the row under it.
    if (!item.IsOk() || !m_list->GetItemRect(item).Contains(inList))
        return -1;
    return m_list->ItemToRow(item);
}

bool CBulkDumpDialog::TakesDropsAt(const wxPoint& point) const
{
    // Beside the rows of a listed bank nothing drops; anywhere else a drop
    // is taken, or said why not.
    return !m_bank->IsComplete() || GetRowAtPoint(point) >= 0;
}

wxString CBulkDumpDialog::WhyNoEntryFile(const wxString& path) const
{
    // The same files as the main window takes.
    if (CSyxFileDropTarget::AcceptsFile(path))
        return wxString();
    const wxFileName name(path);
    if (name.IsDir() || wxFileName::DirExists(path))
        return "The folder \"" + path + "\" was not put in the bank: only " + EntryKind() +
               " files (.syx) go in the bank.";
    if ("." + name.GetExt().Lower() == BankExtension())
        return "The file \"" + path + "\" was not put in the bank: it is a bank file, not a " + EntryKind() +
               ". Bank files open with \"Open...\".";
    return "The file \"" + path + "\" was not put in the bank: it is not a " + EntryKind() + " file (.syx).";
}

bool CBulkDumpDialog::DropFiles(const wxPoint& point, const wxArrayString& paths)
{
    if (paths.empty())
        return false;
    // Everything is said once the drop is over, so that the program the
    // files came from is not kept waiting for the message.
    const auto sayLater = [this](const wxString& text) { CallAfter([text] { Tell(text); }); };
    const bool one = paths.size() == 1;
    const wxString notTaken = wxString(m_bulkMode ? (one ? "template was" : "templates were")
                                                  : (one ? "patch was" : "patches were")) +
                              " not put in the bank";
    // Entries must not change under a transfer, nor under a question or a
    // file dialog: what they ask about stays what the person saw.
    if (m_progressShown)
    {
        sayLater(TransferRunningText("the dropped " + notTaken));
        return false;
    }
    if (CQuestionWatch::IsAsking(this))
    {
        sayLater("The dropped " + notTaken +
                 ", as this window is waiting for an answer.\n\nAnswer the question or close the dialog that is "
                 "open, then drop " +
                 (one ? "it" : "them") + " again.");
        return false;
    }
    if (!m_bank->IsComplete())
    {
        // The list shows every entry of the bank: with none listed there is
        // no bank to change.
        sayLater(wxString("There is no bank to drop ") + (m_bulkMode ? "templates" : "patches") +
                 " into.\n\nOpen a bank file with \"Open...\" or receive a bank with \"Receive Bank\" first.");
        return false;
    }
    const int start = GetRowAtPoint(point);
    if (start < 0)
        return false;
    // One message names every file not put in the bank, and why. What is
    // no template file at all takes no row; the others fill the rows from
    // the one dropped on, in order.
    const int count = m_bank->GetCount();
    const wxString last = wxString::Format("%d", RowNumber(count - 1));
    wxArrayString failures;
    int row = start;
    for (const wxString& path : paths)
    {
        wxString failure = WhyNoEntryFile(path);
        if (failure.empty())
        {
            failure = row < count
                          ? ReplaceEntryQuietly(path, row)
                          : "The file \"" + path + "\" was not put in the bank: the bank ends at entry " + last + ".";
            ++row;
        }
        if (!failure.empty())
            failures.push_back(failure);
    }
    SetFocus();
    if (failures.size() == 1)
    {
        sayLater(failures.front());
    }
    else if (failures.size() > 1)
    {
        // A paragraph each: a path may fill a line.
        wxString text = failures.size() == paths.size()
                            ? wxString::Format("None of the %zu dropped files was put in the bank:", paths.size())
                            : wxString::Format("%zu of the %zu dropped files were not put in the bank:",
                                               failures.size(), paths.size());
        for (const wxString& failure : failures)
            text += "\n\n" + failure;
        sayLater(text);
    }
    return true;
}
