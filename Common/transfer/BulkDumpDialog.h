#pragma once

#include "Common/app/DoublePressGuard.h"
#include "Common/transfer/SendPause.h"
#include "midi/MIDIManager.h"

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <system_error>
#include <vector>

#include <wx/dialog.h>
#include <wx/variant.h>
#include <wx/vector.h>

class CBankReceive;
class IBulkDump;
class IBulkEntry;
class wxButton;
class wxDataViewEvent;
class wxDataViewListCtrl;
class wxGauge;
class wxMenu;
class wxStaticText;

// The librarian of the Device menu: the entries of one bank in a list of
// index and name, moved as a whole between the device, bank files and the
// list, and saved, replaced, cleared, renamed and reordered one by one.
// Bulk-dump mode holds the device's bank of templates (".blk" files);
// patch-librarian mode a bank of patches (".syx" files).
//
// The list shows one bank. A receive collects into a bank of its own and
// takes the list's place only once every entry has arrived, and so does a
// bank file that is opened; the factory bank is sent from a bank of its
// own. A failed or cancelled transfer leaves the list's bank as it was.
//
// Transfers run from the MIDI manager's tick through the listener
// callbacks; while one runs only Cancel works (Escape too), and closing the
// window or quitting says why not. Once one ends the keys go to a control
// that starts nothing. A transfer started here ends a listen of the main
// window. Ends with 0.
class CBulkDumpDialog : public wxDialog, public ISysExListener, public IProgressListener
{
public:
    // Entry menu ids.
    enum : int
    {
        kIdSaveEntryAs = 0,
        kIdReplaceEntry = 1,
        kIdClearEntry = 2,
        kIdRenameEntry = 3,
    };

    // Registration only: a dialog made so has no bank and is never shown.
    CBulkDumpDialog() = default;
    // Only the parent and the title are used; the rest comes from the layout.
    CBulkDumpDialog(wxWindow* parent, bool bulkMode, wxWindowID id, const wxString& title,
                    const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    ~CBulkDumpDialog() override;

    // False when the layout could not be loaded.
    bool Create(wxWindow* parent, bool bulkMode, const wxString& title);

    // The bank the list shows.
    const IBulkDump* GetBank() const { return m_bank.get(); }
    // A transfer runs.
    bool IsBusy() const { return m_progressShown; }
    // Quit was chosen here and the window closed for it: the editor quits.
    bool IsQuitRequested() const { return m_quitRequested; }

    // Writes the list's bank as a bank file; false (and the system's cause)
    // when it cannot be written.
    bool SaveDump(const wxString& path, std::error_code* cause = nullptr);
    // Replaces an entry with the template of a file, or says why not.
    void ReplaceEntry(const wxString& path, int row);
    // The list row under a point of the dialog's client area; -1 when none.
    int GetRowAtPoint(const wxPoint& point) const;
    // Whether a drop at a point of the dialog is taken or said why not:
    // beside the rows of a listed bank nothing drops.
    bool TakesDropsAt(const wxPoint& point) const;
    // Files dropped on a row replace the entries from that row on; one
    // message once the drop is over names each file not put in the bank
    // and why (a folder or no template file, which take no row; unreadable;
    // past the last entry). Refused beside the rows, and with a message
    // while a transfer runs, while the window asks something and while no
    // bank is listed.
    bool DropFiles(const wxPoint& point, const wxArrayString& paths);

    // ISysExListener
    void OnCompleteSysEx(const CSysExStream& message) override;
    void OnInterruptedSysEx(const CSysExStream& received) override;
    void OnSysExAfterListen(const CSysExStream& message, bool interrupted) override;
    // IProgressListener
    void OnUpdate() override;
    void OnIdle() override;
    void OnSuccess() override;
    void OnFailure() override;

    // Shows the entry menu at a point of the dialog; a chosen item reaches
    // the dialog as a menu command. Tests put their own in place; an empty
    // function restores the toolkit's.
    using PopupMenuHandler = std::function<void(wxDialog& dialog, wxMenu& menu, const wxPoint& point)>;
    static void SetPopupMenuHandler(PopupMenuHandler handler);

private:
    bool CreateControls(wxWindow* parent);
    std::unique_ptr<IBulkDump> NewBank() const;
    std::unique_ptr<IBulkEntry> NewEntry() const;
    wxString BankExtension() const;
    wxString BankDescription() const;
    wxString BankWildcard() const;
    // What an entry is called in messages: "template" or "patch".
    wxString EntryKind() const;
    // The number the list shows for a row, and messages use: templates
    // count from 1, patches from 0.
    int RowNumber(int row) const;

    void EnableTransferButtons(bool complete, bool enable);
    void UpdateMoveButtons();
    void EnableControls(bool enable);
    // The progress line, its text, its bar and Cancel.
    std::array<wxWindow*, 4> ProgressControls() const;
    void ShowProgress(bool show);
    void BeginProgress(int range, const wxString& text);
    void EndProgress();
    bool SetProgress(int value, const wxString& text);
    // Gives the keys to preferred when it works, else to the list (when it
    // lists entries), Open or OK: a control that is off or hidden takes no
    // keys, and with none Escape and Tab would do nothing. Without preferred
    // no button that starts a transfer gets them.
    void GiveKeysTo(wxWindow* preferred = nullptr);
    void RefreshList();
    // The row's index and name as the bank has them now.
    wxVector<wxVariant> RowValues(int row) const;
    void RefreshRow(int row);
    // The list shows this bank from now on.
    void TakeBank(std::unique_ptr<IBulkDump> bank);
    // True when the bank may be replaced: unchanged, saved, or let go.
    bool AskSaveChanges();
    // Asks for a file and saves the bank there; true when it was saved.
    bool SaveBankAs();

    void StartListening();
    // The device is gone: no transfer until the controls are next enabled.
    void DisableTransfers();
    // Entries of the bank received so far.
    int ReceivedCount() const;
    // Ends a receive: what arrived so far is dropped.
    void StopReceiving();
    // Ends a receive that cannot go on, and says why (a copy: the receive
    // that said it goes first).
    void EndReceiving(wxString why);
    // Every entry arrived; what was passed over before the bank is said.
    void FinishReceiving();
    // What the device went on sending once a receive ended, as one
    // sentence (empty when nothing); it is then forgotten.
    wxString DescribeNotTaken();
    void SayNotTaken();
    void StartSending(IBulkDump& bank);
    void SendNextEntry();
    // How the entry at index is named to the person while it goes out.
    CSendLabel EntryLabel(int index) const;
    // Takes the outcome of the oldest entry handed over that has none yet;
    // true when it belongs to the send that runs now.
    bool TakeSendOutcome();
    // Ends a send (done, cancelled or failed): the dialog is ready again.
    void EndSending();
    // A whole bank in one message into a bank of its own; false (and the
    // failed-receive message) when it does not parse.
    bool ParseWholeDump(const CSysExStream& message, IBulkDump& bank);
    void ReportUnreadableDump();
    // Why a dropped path is not put in the bank whatever it holds (a folder,
    // a bank file, another kind of file); empty for a template file.
    wxString WhyNoEntryFile(const wxString& path) const;
    // ReplaceEntry's message, or empty when the entry was replaced.
    wxString ReplaceEntryQuietly(const wxString& path, int row);
    void SwapWithRow(int other);
    void ShowEntryMenu(int row);
    void OnCtrlClickRow(int row);

    void OnItemSelectionChanged(wxDataViewEvent& event);
    void OnItemContextMenu(wxDataViewEvent& event);
    void OnMoveUp(wxCommandEvent& event);
    void OnMoveDown(wxCommandEvent& event);
    void OnListen(wxCommandEvent& event);
    void OnUpload(wxCommandEvent& event);
    void OnUploadFactorySettings(wxCommandEvent& event);
    void OnOpen(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnSaveAll(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnSaveEntryAs(wxCommandEvent& event);
    void OnReplaceEntry(wxCommandEvent& event);
    void OnClearEntry(wxCommandEvent& event);
    void OnRenameEntry(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnQuit(wxCommandEvent& event);
    // Every key pressed in the window, first: Escape is the window's own.
    void OnCharHook(wxKeyEvent& event);
    // Why a close or a quit is refused while a transfer runs, and how to
    // stop the transfer; refused says what is refused.
    wxString TransferRunningText(const wxString& refused) const;

    wxDataViewListCtrl* m_list = nullptr;
    wxStaticText* m_hint = nullptr;
    wxButton* m_moveUp = nullptr;
    wxButton* m_moveDown = nullptr;
    wxButton* m_listen = nullptr;
    wxButton* m_upload = nullptr;
    wxButton* m_uploadFactory = nullptr;
    wxButton* m_open = nullptr;
    wxButton* m_save = nullptr;
    wxButton* m_saveAll = nullptr;
    wxButton* m_ok = nullptr;
    wxWindow* m_progressLine = nullptr;
    wxStaticText* m_progressText = nullptr;
    wxGauge* m_progress = nullptr;
    wxButton* m_cancel = nullptr;

    std::unique_ptr<IBulkDump> m_bank;
    // The receive running: the bank it fills is the list's once whole.
    std::unique_ptr<CBankReceive> m_receive;
    // What the device sent once a receive had ended: entry numbers and
    // other messages, to be said.
    std::vector<int> m_notTaken;
    int m_othersNotTaken = 0;
    bool m_notTakenToSay = false;
    // The last receive ended with a message saying the bank was not
    // received: what the device went on sending for it needs no other.
    bool m_failedReceive = false;
    // The factory bank while it is sent.
    std::unique_ptr<IBulkDump> m_factory;
    // The bank being sent: the list's or the factory bank.
    IBulkDump* m_outgoing = nullptr;
    int m_selectedRow = -1;
    // Entries stored (receiving) or handed to the MIDI manager (sending).
    int m_entryCounter = 0;
    bool m_sending = false;
    // Which send is the running one (or ran last); each send has a number.
    int m_sendNumber = 0;
    // The send numbers of the entries handed to the MIDI manager whose
    // outcome has not come yet, oldest first. The entry the device still
    // takes at a cancel reports after the send has ended, even once another
    // transfer runs.
    std::deque<int> m_handedOver;
    bool m_progressShown = false;
    bool m_cancelRequested = false;
    bool m_quitRequested = false;
    bool m_bulkMode = true;
    CSendPause m_pause;
    std::unique_ptr<CDoublePressGuard> m_pressGuard;

    wxDECLARE_DYNAMIC_CLASS(CBulkDumpDialog);
};
