#include "tests/Common/transfer/BulkDumpDialogFixture.h"

#include "Common/model/IBulkDump.h"
#include "Common/model/IBulkEntry.h"
#include "Common/model/SysExStream.h"
#include "Common/transfer/EntryFileDropTarget.h"
#include "Common/transfer/SendPause.h"
#include "tests/support/TestProductApp.h"

#include <wx/dialog.h>
#include <wx/menu.h>

#include <cstdlib>

using BankBytes::Bytes;

void BulkDumpDialogTest::SetUp()
{
    AppFixture::SetUp();
    SetSendPauseHandler([this](int ms) {
        m_pauses.push_back({ms, Progress()->GetLabel(), Gauge()->GetValue(), m_midi->Sent(m_tessel).size()});
        if (m_onPause)
            m_onPause(static_cast<int>(m_pauses.size()));
    });
    CBulkDumpDialog::SetPopupMenuHandler([this](wxDialog& dialog, wxMenu& menu, const wxPoint&) {
        std::vector<wxString> labels;
        for (const wxMenuItem* item : menu.GetMenuItems())
            labels.push_back(item->GetItemLabel());
        m_menus.push_back(labels);
        if (m_whileMenu)
            m_whileMenu();
        if (m_menuChoice == wxID_NONE)
            return;
        wxCommandEvent event(wxEVT_MENU, m_menuChoice);
        event.SetEventObject(&dialog);
        dialog.ProcessWindowEvent(event);
    });
}

void BulkDumpDialogTest::TearDown()
{
    m_owned.reset();
    m_dialog = nullptr;
    SetSendPauseHandler(nullptr);
    CBulkDumpDialog::SetPopupMenuHandler(nullptr);
    TestProduct().PatchLibrarian = false;
    TestProduct().SingleMessageBulkDump = false;
    AppFixture::TearDown();
}

void BulkDumpDialogTest::Start(bool withFactoryBank)
{
    m_tessel = StartEditor({"Tessel"}).front();
    if (withFactoryBank)
        std::filesystem::copy_file(std::filesystem::path(std::getenv("TESSEL_SOURCE_DIR")) / "resources" /
                                       "FactorySettings.blk",
                                   m_home / "resources" / "FactorySettings.blk");
}

CBulkDumpDialog& BulkDumpDialogTest::Open(bool bulkMode)
{
    m_owned = std::make_unique<CBulkDumpDialog>(MainWindow(), bulkMode, 10038,
                                                bulkMode ? "Bulk dump" : "Patch librarian");
    m_dialog = m_owned.get();
    return *m_dialog;
}

BulkDumpDialogTest::Rows BulkDumpDialogTest::ListRows()
{
    Rows rows;
    for (int i = 0; i < List()->GetItemCount(); ++i)
        rows.emplace_back(List()->GetTextValue(i, 0), List()->GetTextValue(i, 1));
    return rows;
}

BulkDumpDialogTest::Rows BulkDumpDialogTest::RowsOf(const std::vector<std::string>& names)
{
    Rows rows;
    for (std::size_t i = 0; i < names.size(); ++i)
        rows.emplace_back(wxString::Format("%d", static_cast<int>(i) + 1), BankBytes::ListName(names[i]));
    return rows;
}

void BulkDumpDialogTest::SelectRow(int row)
{
    List()->SelectRow(static_cast<unsigned>(row));
    wxDataViewEvent event(wxEVT_DATAVIEW_SELECTION_CHANGED, List(), List()->RowToItem(row));
    List()->ProcessWindowEvent(event);
}

void BulkDumpDialogTest::EntryMenu(int row, int choice)
{
    m_menuChoice = choice;
    wxDataViewEvent event(wxEVT_DATAVIEW_ITEM_CONTEXT_MENU, List(), List()->RowToItem(row));
    List()->ProcessWindowEvent(event);
    m_menuChoice = wxID_NONE;
}

wxPoint BulkDumpDialogTest::RowPoint(int row)
{
    m_dialog->Show();
    const wxDataViewItem item = List()->RowToItem(row);
    List()->EnsureVisible(item);
    // The list scrolls at its next idle pass.
    wxYield();
    for (int i = 0; i < 50 && List()->GetItemRect(item).IsEmpty(); ++i)
    {
        wxMilliSleep(20);
        wxYield();
    }
    const wxRect rect = List()->GetItemRect(item);
    EXPECT_FALSE(rect.IsEmpty()) << "row " << row << " is not shown";
    const wxPoint centre = rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2);
    return m_dialog->ScreenToClient(List()->ClientToScreen(centre));
}

wxPoint BulkDumpDialogTest::CentreOf(wxWindow* control)
{
    const wxRect rect = control->GetScreenRect();
    return m_dialog->ScreenToClient(rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2));
}

CEntryFileDropTarget& BulkDumpDialogTest::DropTarget()
{
    auto* target = dynamic_cast<CEntryFileDropTarget*>(m_dialog->GetDropTarget());
    EXPECT_NE(target, nullptr);
    return *target;
}

bool BulkDumpDialogTest::DropAt(const wxPoint& point, const std::vector<std::filesystem::path>& files)
{
    wxArrayString paths;
    for (const std::filesystem::path& file : files)
        paths.push_back(file.string());
    return DropTarget().OnDropFiles(point.x, point.y, paths);
}

Bytes BulkDumpDialogTest::EntryBytes(int index)
{
    return m_dialog->GetBank()->GetEntry(index)->ToSysEx().Bytes();
}

bool BulkDumpDialogTest::RunUntil(const std::function<bool()>& check, int passes)
{
    for (int i = 0; i < passes && !check(); ++i)
        RunIdle();
    return check();
}

void BulkDumpDialogTest::FromDevice(const std::vector<Bytes>& messages)
{
    for (const Bytes& message : messages)
        m_midi->Inject(m_tessel, message);
    ASSERT_TRUE(m_midi->WaitIdle());
}

void BulkDumpDialogTest::OpenBank(const Bytes& file, const std::string& name)
{
    m_fileAnswers.push_back(wxString(WriteFile(name, file).string()));
    Press("Open_Dump");
}

std::size_t BulkDumpDialogTest::EntriesSent()
{
    return m_midi->Sent(m_tessel).size() / BankBytes::kEntryLength;
}

void BulkDumpDialogTest::SendToASlowDevice(CBulkDumpDialog& dialog, const char* starter,
                                           const std::function<bool(int entry)>& atEntry)
{
    m_midi->SetCompletion(m_tessel, MIDI::VirtualService::Completion::Manual);
    Press(starter);
    for (std::size_t entry = 1; entry <= 33; ++entry)
    {
        ASSERT_TRUE(RunUntil([&] { return EntriesSent() == entry || !dialog.IsBusy(); })) << entry;
        ASSERT_EQ(EntriesSent(), entry);
        // However long the device takes, the next entry waits for it.
        RunIdle(3);
        ASSERT_EQ(EntriesSent(), entry);
        if (atEntry && !atEntry(static_cast<int>(entry)))
            return;
        m_midi->CompletePending(m_tessel);
    }
    ASSERT_TRUE(RunUntil([&] { return !dialog.IsBusy(); }));
}

Bytes BulkDumpDialogTest::SendCancellingWhileTheDeviceTakes(CBulkDumpDialog& dialog, int entry)
{
    const Bytes file = BankBytes::BankFile(BankBytes::Names("Sent"));
    OpenBank(file);
    SendToASlowDevice(dialog, "Upload_Dump", [&](int taking) {
        if (taking < entry)
            return true;
        Press("wxID_CANCEL");
        return false;
    });
    return file;
}

bool BulkDumpDialogTest::Key(int code)
{
    wxKeyEvent event(wxEVT_CHAR_HOOK);
    event.m_keyCode = code;
    wxWindow* focus = wxWindow::FindFocus();
    wxWindow* from = focus && wxGetTopLevelParent(focus) == m_dialog ? focus : m_dialog;
    event.SetEventObject(from);
    return from->ProcessWindowEvent(event);
}

Bytes BulkDumpDialogTest::BankBytesOf(const IBulkDump& bank)
{
    Bytes all;
    for (int i = 0; i < bank.GetCount(); ++i)
    {
        const Bytes entry = bank.GetEntry(i)->ToSysEx().Bytes();
        all.insert(all.end(), entry.begin(), entry.end());
    }
    return all;
}

std::map<std::string, std::string> BulkDumpDialogTest::Places()
{
    std::map<std::string, std::string> at;
    const auto place = [](const wxRect& r) { return wxString::Format("%d,%d %dx%d", r.x, r.y, r.width, r.height); };
    for (const char* name : {"Dump_Contents", "wxID_STATIC", "Move_Item_Up", "Move_Item_Down", "Listen_For_Dump",
                             "Upload_Dump", "Upload_Factory_Settings", "Open_Dump", "Save_Dump", "Save_All",
                             "wxID_OK", "ID_PROGLINE", "ID_PORGMESSAGE", "ID_PROGRESS", "wxID_CANCEL"})
        at[name] = place(Control(name)->GetRect()).utf8_string();
    at["the window"] = place(m_dialog->GetRect()).utf8_string();
    return at;
}

int BulkDumpClosingTest::RunDialog(const std::function<void(CBulkDumpDialog&)>& action, int menuItem)
{
    int result = 1;
    WhenModal([&](wxDialog& shown) {
        auto* dialog = dynamic_cast<CBulkDumpDialog*>(&shown);
        ASSERT_NE(dialog, nullptr);
        m_dialog = dialog;
        action(*dialog);
        if (shown.IsModal())
        {
            m_answer = [](const Message&) { return wxNO; };
            DialogDriver::Press(shown, wxID_OK);
        }
        result = shown.GetReturnCode();
    });
    EXPECT_TRUE(MenuCommand(menuItem));
    return result;
}
