// Where the bank window's keys go once a transfer ends, a double press,
// and the buttons' mnemonics.

#include "tests/Common/transfer/BulkDumpDialogFixture.h"

#include "Common/app/ListRows.h"
#include "midi/MIDIManager.h"
#include "tests/support/SysExBytes.h"

#include <wx/button.h>
#include <wx/settings.h>
#include <wx/stockitem.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{
// The second press of a double press counts only on the button that took
// the first: a double click on Cancel during a receive is not a click on
// OK, which takes Cancel's place once the receive has ended.
TEST_F(BulkDumpDialogTest, ADoublePressCountsOnlyOnTheButtonItBeganOn)
{
    Start();
    CBulkDumpDialog& dialog = Open();
    dialog.Show();
    const int doubleTime = wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC) > 0
                               ? wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC)
                               : 500;
    // Whether a press at a point of the screen reaches the button under it
    // (the toolkit's own handling makes it a click once released).
    const auto reaches = [](const char* what, wxWindow* button, const wxPoint& screen, long time) {
        wxMouseEvent event(wxEVT_LEFT_DOWN);
        event.SetEventObject(button);
        event.SetPosition(button->ScreenToClient(screen));
        event.SetTimestamp(time);
        SCOPED_TRACE(what);
        return !button->ProcessWindowEvent(event);
    };
    Press("Listen_For_Dump");
    wxWindow* cancel = Control("wxID_CANCEL");
    wxWindow* ok = Control("wxID_OK");
    const wxPoint spot = cancel->GetScreenRect().GetPosition() + wxSize(8, 8);
    EXPECT_TRUE(reaches("the first press", cancel, spot, 10000));
    Press("wxID_CANCEL");
    RunIdle(2);
    ASSERT_FALSE(dialog.IsBusy());

    const long second = 10000 + doubleTime / 4;
    EXPECT_FALSE(reaches("the second press", ok, spot + wxSize(1, 1), second));
    EXPECT_FALSE(reaches("a third press", ok, spot, second + doubleTime / 4));
    EXPECT_TRUE(dialog.IsShown());
    // Later, or elsewhere, a press is one of its own.
    EXPECT_TRUE(reaches("a later press", ok, spot, second + 2 * doubleTime));
    const wxPoint open = Control("Open_Dump")->GetScreenRect().GetPosition() + wxSize(8, 8);
    EXPECT_TRUE(reaches("a press on another button", Control("Open_Dump"), open, second + 2 * doubleTime + 50));
    // A double press on one button is two presses of it.
    EXPECT_TRUE(reaches("a double press's second press", Control("Open_Dump"), open, second + 2 * doubleTime + 100));
    dialog.Hide();
}

// After a transfer, whole, cancelled or failed, the keys go back to the
// button that started it, so Escape, Return and Tab work again; when that
// button is off, to the list.
// The same key pressed again on a button that starts a transfer would start
// it over: once a transfer ends the keys go to the list, or with none
// listed to Open..., which starts nothing.
TEST_F(BulkDumpDialogTest, AfterATransferTheKeysGoToTheListNotToAButtonThatStartsOne)
{
    Start(true);
    CBulkDumpDialog& dialog = Open();
    // The received bank is let go without a save.
    m_answer = [](const Message&) { return wxNO; };
    const std::vector<std::string> names = BankBytes::Names("Got");
    const auto keysAt = [&](const char* expected, const char* after) {
        ASSERT_TRUE(RunUntil([&] { return !dialog.IsBusy(); })) << after;
        wxWindow* focus = wxWindow::FindFocus();
        EXPECT_EQ(focus, Control(expected)) << after << ": the keys are at "
                                            << (focus ? focus->GetName().utf8_string() : std::string("nothing"));
        if (focus)
        {
            EXPECT_TRUE(focus->IsEnabled() && focus->IsShown()) << after;
        }
    };

    Press("Listen_For_Dump");
    Press("wxID_CANCEL");
    RunIdle(2);
    keysAt("Open_Dump", "a cancelled receive with nothing listed");
    Press("Upload_Factory_Settings");
    keysAt("Open_Dump", "the factory bank with nothing listed");

    Press("Listen_For_Dump");
    EXPECT_EQ(wxWindow::FindFocus(), Control("wxID_CANCEL"));
    FromDevice(BankBytes::Entries(names));
    keysAt("Dump_Contents", "a whole receive");

    Press("Listen_For_Dump");
    Press("wxID_CANCEL");
    RunIdle(2);
    keysAt("Dump_Contents", "a cancelled receive");

    Press("Listen_For_Dump");
    FromDevice({SysExBytes::Message(100)});
    keysAt("Dump_Contents", "a receive of something else");

    Press("Upload_Dump");
    keysAt("Dump_Contents", "a whole send");

    m_pauses.clear();
    m_onPause = [this](int seen) {
        if (seen == 1)
            Press("wxID_CANCEL");
    };
    Press("Upload_Dump");
    keysAt("Dump_Contents", "a cancelled send");
    m_onPause = nullptr;

    m_midi->SetCompletion(m_tessel, MIDI::VirtualService::Completion::Refuse);
    Press("Upload_Dump");
    keysAt("Dump_Contents", "a refused write");
    m_midi->SetCompletion(m_tessel, MIDI::VirtualService::Completion::Immediate);

    // The device's input is gone: its buttons go off, the receive button
    // with the keys that the click gave it.
    m_midi->SetInputFails(m_tessel, true);
    ASSERT_FALSE(MIDIManager::SelectInput(MIDIManager::GetInputIndex()));
    Control("Listen_For_Dump")->SetFocus();
    Press("Listen_For_Dump");
    EXPECT_FALSE(Enabled("Listen_For_Dump"));
    keysAt("Dump_Contents", "a refused receive");

    Press("Upload_Factory_Settings");
    keysAt("Dump_Contents", "the factory bank");

    m_midi->SetOutputFails(m_tessel, true);
    ASSERT_FALSE(MIDIManager::SelectOutput(MIDIManager::GetOutputIndex()));
    Press("Upload_Dump");
    EXPECT_FALSE(Enabled("Upload_Dump"));
    keysAt("Dump_Contents", "a refused send");
}

// The list's current row, where the arrow keys go on from, follows the
// entry that moved, so the next key and the next move are about it.
TEST_F(BulkDumpDialogTest, AMovedEntryKeepsTheCurrentRow)
{
    Start();
    CBulkDumpDialog& dialog = Open();
    OpenBank(BankBytes::BankFile(BankBytes::Names("Entry")));
    dialog.Show();
    List()->SetFocus();
    const struct
    {
        const char* Button;
        int To;
    } moves[] = {{"Move_Item_Down", 6}, {"Move_Item_Down", 7}, {"Move_Item_Up", 6}, {"Move_Item_Up", 5},
                 {"Move_Item_Up", 4}};
    SelectRow(5);
    SetCurrentRow(*List(), 5);
    ASSERT_EQ(GetCurrentRow(*List()), 5);
    for (const auto& move : moves)
    {
        SCOPED_TRACE(testing::Message() << move.Button << " to " << move.To);
        Press(move.Button);
        EXPECT_EQ(ListRows()[static_cast<std::size_t>(move.To)].second, "Unknown - Entry 6");
        EXPECT_EQ(List()->GetSelectedRow(), move.To);
        EXPECT_EQ(GetCurrentRow(*List()), move.To);
    }
    dialog.Hide();
}

// Each button has a mnemonic of its own (a stock button the toolkit's):
// Alt and a letter shared by two only moves the keys between them.
TEST_F(BulkDumpDialogTest, EveryButtonHasAMnemonicOfItsOwn)
{
    Start();
    Open();
    std::map<wxChar, wxString> taken;
    std::function<void(wxWindow*)> walk = [&](wxWindow* parent) {
        for (wxWindow* child : parent->GetChildren())
        {
            walk(child);
            auto* button = dynamic_cast<wxButton*>(child);
            if (!button)
                continue;
            wxString label = button->GetLabel();
            if (!label.Contains("&") && wxIsStockID(button->GetId()) && wxIsStockLabel(button->GetId(), label))
                label = wxGetStockLabel(button->GetId(), wxSTOCK_WITH_MNEMONIC);
            const size_t amp = label.find('&');
            ASSERT_NE(amp, wxString::npos) << button->GetLabel() << " has no mnemonic";
            ASSERT_LT(amp + 1, label.size());
            const wxChar key = wxToupper(label[amp + 1]);
            EXPECT_TRUE(taken.emplace(key, label).second)
                << label << " has the mnemonic of " << taken[key];
        }
    };
    walk(m_dialog);
    EXPECT_EQ(taken.size(), 10u);
    for (const auto& [name, label] : {std::pair<const char*, const char*>{"Open_Dump", "Open..."},
                                      {"wxID_OK", "OK"}})
        EXPECT_EQ(Control<wxButton>(name)->GetLabelText(), label) << name;
}
} // namespace
