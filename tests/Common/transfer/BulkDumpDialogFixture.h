#pragma once

#include "tests/support/AppFixture.h"

#include "Common/app/MainFrame.h"
#include "Common/transfer/BulkDumpDialog.h"
#include "midi/VirtualService.h"
#include "tests/support/BankBytes.h"
#include "tests/support/DialogDriver.h"

#include <wx/dataview.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CEntryFileDropTarget;
class IBulkDump;

// The bank window of an editor that has the device "Tessel", driven through
// its controls: the pauses of a send and the entry menu are recorded instead
// of taken and shown.
class BulkDumpDialogTest : public AppFixture
{
protected:
    using Rows = std::vector<std::pair<wxString, wxString>>;

    // What the list, the progress controls and the device showed at one
    // pause after a hand-over.
    struct PauseSeen
    {
        int Milliseconds;
        wxString Text;
        int Gauge;
        std::size_t BytesAtDevice;
    };

    static inline const wxString kSaveChangesQuestion = "Do you want to save your changes to the dump?";

    void SetUp() override;
    void TearDown() override;

    // The editor with the device "Tessel", input and output selected.
    void Start(bool withFactoryBank = false);

    CBulkDumpDialog& Open(bool bulkMode = true);

    template <typename T = wxWindow>
    T* Control(const char* name)
    {
        return XRCCTRL(*m_dialog, name, T);
    }
    wxDataViewListCtrl* List() { return Control<wxDataViewListCtrl>("Dump_Contents"); }
    wxStaticText* Progress() { return Control<wxStaticText>("ID_PORGMESSAGE"); }
    wxGauge* Gauge() { return Control<wxGauge>("ID_PROGRESS"); }
    bool Enabled(const char* name) { return Control(name)->IsEnabled(); }

    void Press(const char* name) { DialogDriver::PressButton(Control(name), name); }

    Rows ListRows();
    static Rows RowsOf(const std::vector<std::string>& names);

    void SelectRow(int row);

    // A right click on a row, choosing an item of the entry menu.
    void EntryMenu(int row, int choice);

    // The centre of a list row, in the dialog's client coordinates, where a
    // drop lands on it; the dialog is shown for it.
    wxPoint RowPoint(int row);

    // The centre of a control, in the dialog's client coordinates.
    wxPoint CentreOf(wxWindow* control);

    CEntryFileDropTarget& DropTarget();

    // Files dropped at a point of the dialog, as the toolkit hands them over.
    bool DropAt(const wxPoint& point, const std::vector<std::filesystem::path>& files);

    BankBytes::Bytes EntryBytes(int index);

    // Idle passes until the check holds (at most passes of them).
    bool RunUntil(const std::function<bool()>& check, int passes = 300);

    // Messages as the device sends them, back to back: all delivered
    // before the next tick.
    void FromDevice(const std::vector<BankBytes::Bytes>& messages);

    // Opens a bank file through "Open_Dump".
    void OpenBank(const BankBytes::Bytes& file, const std::string& name = "bank.blk");

    // Entries the device has been sent so far (whole or not).
    std::size_t EntriesSent();

    // Presses starter with a device that takes each entry only when the
    // test lets it, and lets it take them one by one while the dialog is
    // busy. atEntry is called while the device has entry k (1-based) in
    // hand, before it takes it; it returns false to leave that entry in
    // hand and stop.
    void SendToASlowDevice(CBulkDumpDialog& dialog, const char* starter,
                           const std::function<bool(int entry)>& atEntry = nullptr);

    // Opens a bank and sends it to a slow device, pressing Cancel while the
    // device has entry `entry` in hand; the bank file.
    BankBytes::Bytes SendCancellingWhileTheDeviceTakes(CBulkDumpDialog& dialog, int entry);

    // A key pressed in the window, as the toolkit hands it over first to
    // the window's char hook (from the control with the keys up); true when
    // the window took it, false when it goes on to that control.
    bool Key(int code);

    BankBytes::Bytes BankBytesOf(const IBulkDump& bank);

    // Where each control of the window is and how big the window is, as
    // "x,y wxh": a press lands on what was under the pointer a moment ago.
    std::map<std::string, std::string> Places();

    MIDI::VirtualService::DeviceId m_tessel = 0;
    // The dialog the helpers drive: one the test made, or the one the
    // Device menu shows.
    std::unique_ptr<CBulkDumpDialog> m_owned;
    CBulkDumpDialog* m_dialog = nullptr;
    std::vector<PauseSeen> m_pauses;
    std::function<void(int pause)> m_onPause;
    std::vector<std::vector<wxString>> m_menus;
    int m_menuChoice = wxID_NONE;
    // Runs while each entry menu is open, before an item is chosen.
    std::function<void()> m_whileMenu;
};

// The bank window as the Device menu shows it.
class BulkDumpClosingTest : public BulkDumpDialogTest
{
protected:
    // Opens the dialog from the Device menu (its bulk dumps item, or the
    // one given) and runs action in it.
    int RunDialog(const std::function<void(CBulkDumpDialog&)>& action, int menuItem = CMainFrame::kIdBulkDumps);
};
