#include "Common/dialogs/CommandCreator.h"
#include "Common/dialogs/ControlEditCommands.h"
#include "Common/dialogs/NumberTextCtrl.h"
#include "Common/dialogs/ReplaceInLabel.h"
#include "Common/dialogs/SpinControls.h"
#include "Common/dialogs/TextValidators.h"
#include "tests/Common/dialogs/EditorFixture.h"
#include "tests/support/PasteText.h"

#include <wx/frame.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

namespace
{
const CommandCreator<CSetMIDIControlLSBNumCommand> kSetLSB;
const CommandCreator<CSetOnValueCommand> kSetHigh;

struct KeyCase
{
    const char* Name;
    const char* Text;
    long From, To;
    wxChar Key;
    bool Dropped;
};

class NumberFieldsTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        StartWithTemplate();
        m_frame = new wxFrame(nullptr, wxID_ANY, "fields");
        m_field = new NumberTextCtrl(m_frame, wxID_ANY);
        m_field->SetValidator(CNumberValidator());
        m_control = std::make_unique<CPlacedControl>(Placed(0));
    }
    void TearDown() override
    {
        m_frame->Destroy();
        EditorFixture::TearDown();
    }

    // Types text over the field's text and finishes the entry.
    void Enter(const wxString& text)
    {
        m_field->ChangeValue(text);
        m_field->Commit();
    }

    // Sends one typed character to the field as the toolkit does, with the
    // cursor or selection from..to; true when the key was dropped.
    bool Type(wxTextCtrl* field, const wxString& text, wxChar key, long from, long to)
    {
        field->ChangeValue(text);
        field->SetSelection(from, to);
        wxKeyEvent event(wxEVT_CHAR);
        event.m_keyCode = key < 128 ? int(key) : int(WXK_NONE);
        event.m_uniChar = key;
        event.SetEventObject(field);
        return field->ProcessWindowEvent(event);
    }

    // Each key is dropped, with a beep, or passed on, without one, as told.
    template <std::size_t N>
    void ExpectKeys(wxTextCtrl* field, const KeyCase (&cases)[N])
    {
        for (const KeyCase& c : cases)
        {
            SCOPED_TRACE(c.Name);
            const int beeps = m_beeps;
            EXPECT_EQ(Type(field, c.Text, c.Key, c.From, c.To), c.Dropped);
            EXPECT_EQ(m_beeps, beeps + (c.Dropped ? 1 : 0));
        }
    }

    wxFrame* m_frame = nullptr;
    NumberTextCtrl* m_field = nullptr;
    std::unique_ptr<CPlacedControl> m_control;
};

struct EntryCase
{
    const char* Typed;
    bool MakesStep;
    const char* TextAfter;
};

TEST_F(NumberFieldsTest, AFinishedEntryInRangeBecomesOneStepAndAnythingElseQuietlyReverts)
{
    State(0).SetMIDIControllerLSBNum(5);
    m_field->SetCommandCreator(&kSetLSB, m_control.get());
    m_field->SetValue(5);
    const EntryCase cases[] = {
        {"200", false, "5"}, {"128", false, "5"}, {"-1", false, "5"}, {"abc", false, "5"},
        {"", false, "5"},    {"5", false, "5"},   {"+5", false, "5"}, {"0", true, "0"},
        {"127", true, "127"}, {"0127", false, "127"},
    };
    int steps = 0;
    for (const EntryCase& c : cases)
    {
        SCOPED_TRACE(c.Typed);
        Enter(c.Typed);
        steps += c.MakesStep ? 1 : 0;
        EXPECT_EQ(Template().GetHistorySize(), steps);
        EXPECT_EQ(m_field->GetValue(), c.TextAfter);
        EXPECT_EQ(State(0).GetMIDIControllerLSBNum(), wxAtoi(c.TextAfter));
    }
    EXPECT_EQ(LastStep(), "Set Control LSB");
    EXPECT_EQ(m_beeps, 0);
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(NumberFieldsTest, RangesTakeTheirBoundsInEitherOrder)
{
    m_field->SetCommandCreator(&kSetHigh, m_control.get());
    struct RangeCase
    {
        int Min, Max;
        const char* Typed;
        bool Valid;
    };
    const RangeCase cases[] = {
        {1, 16, "16", true},      {1, 16, "17", false},        {1, 16, "0", false},
        {100, 20, "20", true},    {100, 20, "100", true},      {100, 20, "19", false},
        {100, 20, "101", false},  {0, 16383, "16383", true},   {0, 16383, "16384", false},
    };
    for (const RangeCase& c : cases)
    {
        m_field->SetRange(c.Min, c.Max);
        m_field->ChangeValue(c.Typed);
        EXPECT_EQ(m_field->IsValid(), c.Valid) << c.Min << ".." << c.Max << " " << c.Typed;
    }
    // A 14-bit high value goes into the state whole.
    m_field->SetRange(0, 16383);
    m_field->SetValue(127);
    Enter("16383");
    EXPECT_EQ(State(0).GetOnValue(), 16383);
    EXPECT_EQ(LastStep(), "Set High Value");
}

TEST_F(NumberFieldsTest, ReturnFinishesTheEntryAndAnUnboundFieldMakesNoStep)
{
    m_field->ChangeValue("42");
    m_field->Commit();
    EXPECT_FALSE(Template().CanUndo());
    EXPECT_EQ(m_field->GetValue(), "0") << "an unbound field only shows its value";

    m_field->SetCommandCreator(&kSetLSB, m_control.get());
    EXPECT_TRUE(m_field->HasFlag(wxTE_PROCESS_ENTER));
    m_field->ChangeValue("42");
    wxKeyEvent enter(wxEVT_CHAR);
    enter.m_keyCode = WXK_RETURN;
    enter.SetEventObject(m_field);
    m_field->ProcessWindowEvent(enter);
    EXPECT_EQ(State(0).GetMIDIControllerLSBNum(), 42);
    EXPECT_EQ(LastStep(), "Set Control LSB");
}

TEST_F(NumberFieldsTest, TheNumberFilterLetsOnlyIntegersBeTyped)
{
    const KeyCase cases[] = {
        {"a digit", "12", 2, 2, '3', false},
        {"a minus in an empty field", "", 0, 0, '-', true},
        {"a minus in front of digits", "5", 0, 0, '-', false},
        {"a second minus", "-5", 0, 0, '-', true},
        {"a minus after a digit", "5", 1, 1, '-', true},
        {"a letter", "12", 2, 2, 'a', true},
        {"a character of the list that is no digit", "12", 2, 2, ':', true},
        {"a plus sign", "12", 0, 0, '+', true},
        {"a digit over the whole text", "12", 0, 2, '7', false},
        {"a minus over the whole text", "12", 0, 2, '-', true},
        {"backspace", "12", 2, 2, WXK_BACK, false},
        {"delete", "12", 0, 0, WXK_DELETE, false},
        {"a letter outside ASCII", "12", 2, 2, wxChar(0x416), true},
    };
    ExpectKeys(m_field, cases);
    // Keys without a character pass.
    const int beeps = m_beeps;
    wxKeyEvent left(wxEVT_CHAR);
    left.m_keyCode = WXK_LEFT;
    left.m_uniChar = WXK_NONE;
    left.SetEventObject(m_field);
    EXPECT_FALSE(m_field->ProcessWindowEvent(left));
    EXPECT_EQ(m_beeps, beeps);
}

TEST_F(NumberFieldsTest, TheNameFilterKeepsToItsCharactersAndLength)
{
    auto* name = new wxTextCtrl(m_frame, wxID_ANY);
    name->SetValidator(CNameValidator(8));
    const KeyCase cases[] = {
        {"a letter", "Ab", 2, 2, 'c', false},
        {"a ninth character", "Abcdefgh", 8, 8, 'x', true},
        {"over a selection of a full field", "Abcdefgh", 0, 8, 'x', false},
        {"backspace in a full field", "Abcdefgh", 8, 8, WXK_BACK, false},
        {"an underscore", "Ab", 2, 2, '_', true},
        {"a tilde", "Ab", 2, 2, '~', true},
        {"a backquote", "Ab", 2, 2, '`', true},
        {"a backslash", "Ab", 2, 2, '\\', true},
        {"a bracket", "Ab", 2, 2, '[', true},
        {"a brace", "Ab", 2, 2, '{', true},
        {"a caret", "Ab", 2, 2, '^', true},
        {"a bar", "Ab", 2, 2, '|', true},
        {"a double quote", "Ab", 2, 2, '"', false},
        {"an at sign", "Ab", 2, 2, '@', false},
        {"an equals sign", "Ab", 2, 2, '=', false},
        {"a blank", "Ab", 2, 2, ' ', false},
        {"a digit", "Ab", 2, 2, '7', false},
        {"an accented letter", "Ab", 2, 2, wxChar(0xE9), true},
    };
    ExpectKeys(name, cases);
    auto* copy = dynamic_cast<CNameValidator*>(name->GetValidator());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetMaxLength(), 8);
}

TEST_F(NumberFieldsTest, PastedTextKeepsWhatTypingItWouldHaveKept)
{
    auto* name = new wxTextCtrl(m_frame, wxID_ANY);
    name->SetValidator(CNameValidator(8));
    const struct
    {
        const char* Name;
        wxString Before;
        long From, To;
        wxString Pasted;
        wxString After;
    } cases[] = {
        {"an over-long name with a tab", "", 0, 0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\tTAB", "ABCDEFGH"},
        {"a letter outside ASCII", "Ab", 1, 1, wxString::FromUTF8("caf\xC3\xA9"), "Acafb"},
        {"a tab and a newline", "Ab", 2, 2, "c\td\ne", "Abcde"},
        {"refused keys", "", 0, 0, "Lead~Synth_[1]", "LeadSynt"},
        {"into the middle, up to the length", "Abcdef", 3, 3, "XYZ", "AbcXYdef"},
        {"over the whole text", "Abcdefgh", 0, 8, "Lead Synth", "Lead Syn"},
        {"over part of a full field", "Abcdefgh", 2, 4, "XYZ", "AbXYefgh"},
        {"into a full field", "Abcdefgh", 8, 8, "X", "Abcdefgh"},
        {"over a selection, nothing a name holds", "Abcdefgh", 2, 4, "~\t", "Abcdefgh"},
        {"what fits", "Ab", 2, 2, "cd", "Abcd"},
        {"beside what a stored name holds", "Pad_~1", 6, 6, "2", "Pad_~12"},
        // "ba" into "a|bcdefg" also reads as "ab" behind "ab".
        {"at the cursor", "abcdefg", 1, 1, "ba", "abbcdefg"},
    };
    // Whoever handles a change sees the name the field keeps.
    wxString seen;
    name->Bind(wxEVT_TEXT, [&](wxCommandEvent& event) {
        seen = event.GetString();
        EXPECT_EQ(seen, name->GetValue());
    });
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        name->ChangeValue(c.Before);
        name->SetSelection(c.From, c.To);
        const int beeps = m_beeps;
        seen = "(no change seen)";
        PasteText(name, c.Pasted);
        EXPECT_EQ(name->GetValue(), c.After);
        const bool cut = c.Before.Left(c.From) + c.Pasted + c.Before.Mid(c.To) != c.After;
        EXPECT_EQ(m_beeps, beeps + (cut ? 1 : 0));
        EXPECT_EQ(seen, c.After);
    }
}

// A name filter is copied onto each field it is given to: the copy starts
// from its own field's text, not from what the filter it was copied from
// last saw in another field, so text dropped into the field (no key or
// click before it) is told apart from what the field already held.
TEST_F(NumberFieldsTest, ANameFilterCopiedOntoAFieldStartsFromThatFieldsText)
{
    auto* first = new wxTextCtrl(m_frame, wxID_ANY);
    first->SetValidator(CNameValidator(8));
    first->ChangeValue("Lead");
    // A key there: the filter now starts from "Lead".
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.SetEventObject(first);
    first->ProcessWindowEvent(key);

    auto* second = new wxTextCtrl(m_frame, wxID_ANY);
    // What a stored name may hold beside what typing would take.
    second->ChangeValue("Pad_~1");
    second->SetValidator(*first->GetValidator());
    second->SetInsertionPointEnd();
    const int beeps = m_beeps;
    second->WriteText("23");
    EXPECT_EQ(second->GetValue(), "Pad_~123");
    EXPECT_EQ(m_beeps, beeps);
}

TEST_F(NumberFieldsTest, ASpinFieldKeepsItsTextANumberInRange)
{
    auto* spin = new wxSpinCtrl(m_frame, wxID_ANY, "5", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1, 16, 5);
    struct SpinCase
    {
        const char* Typed;
        int Max;
        bool Accepted;
        int Value;
        const char* TextAfter;
    };
    const SpinCase cases[] = {
        {"12", -1, true, 12, "12"}, {"20", -1, false, 0, "5"}, {"", -1, true, 1, "1"},
        {"x", -1, false, 0, "5"},   {"12", 10, false, 0, "5"}, {"5", -1, false, 5, "5"},
    };
    for (const SpinCase& c : cases)
    {
        SCOPED_TRACE(c.Typed);
        spin->SetValue(c.Typed);
        wxCommandEvent text(wxEVT_TEXT, spin->GetId());
        text.SetString(c.Typed);
        text.SetInt(spin->GetValue());
        EXPECT_EQ(SyncSpinText(spin, text, 5, c.Max), c.Accepted);
        if (c.Accepted)
        {
            EXPECT_EQ(text.GetInt(), c.Value);
        }
        EXPECT_EQ(spin->GetTextValue(), c.TextAfter);
    }
    SetSpinText(spin, 9);
    EXPECT_EQ(spin->GetTextValue(), "9");
    spin->SetValue(16);
    EXPECT_EQ(ClampSpinValue(spin), 16);
}

TEST_F(NumberFieldsTest, ReplaceInLabelReplacesEveryPlaceholder)
{
    auto* label = new wxStaticText(m_frame, wxID_ANY, "Welcome to the $PRODUCT$ editor: $PRODUCT$ templates");
    ReplaceInLabel(label, "$PRODUCT$", "Tessel");
    EXPECT_EQ(label->GetLabel(), "Welcome to the Tessel editor: Tessel templates");
}
} // namespace
