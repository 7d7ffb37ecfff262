#include "Common/app/ControlSpinner.h"
#include "Common/app/LCDFont.h"
#include "Common/app/Preferences.h"
#include "Common/model/BaseControlState.h"
#include "Common/model/IEditorHost.h"
#include "Common/model/PlacedControl.h"
#include "Common/plugins/StringAbbreviator.h"

#include "tests/support/AppFixture.h"
#include "tests/support/BlankPicture.h"
#include "tests/support/DrawOnPaper.h"
#include "tests/tools/ResourceFile.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <functional>

namespace
{
class ControlSpinnerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CLCDFont::Load(wxString::FromUTF8(ResourcePath("Font.png"))));
        m_savedPreferences = Preferences();
        m_state.SetControlType(kControlTypeCC, false);
        m_state.SetName("Cutoff");
    }
    void TearDown() override
    {
        Preferences() = m_savedPreferences;
        CLCDFont::Load(wxString::FromUTF8(ResourcePath("Font.png")));
    }

    // The shipped font for 6-pixel cells, a blank one for other sizes.
    void LoadFontWithCell(int cell)
    {
        const wxString path = cell == 6 ? wxString::FromUTF8(ResourcePath("Font.png"))
                                        : WriteBlankPicture(m_folder, 8 * cell, 8 * cell, "font.png");
        ASSERT_TRUE(CLCDFont::Load(path));
        ASSERT_EQ(CLCDFont::GetCellSize(), wxSize(cell, cell));
    }

    CControlSpinner Spinner(bool textField = false, int nameLength = -1, bool usePluginName = false)
    {
        return CControlSpinner(&m_control, textField, nameLength, 0, usePluginName);
    }

    static wxImage DrawOnPaper(const std::function<void(wxDC&)>& draw) { return ::DrawOnPaper({160, 60}, draw); }

    static bool SamePixels(const wxImage& a, const wxImage& b)
    {
        return a.GetSize() == b.GetSize() &&
               std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
    }

    CBaseControlState m_state;
    CPlacedControl m_control{3, &m_state};
    CPreferenceValues m_savedPreferences;
    CTempFolder m_folder;
};

TEST_F(ControlSpinnerTest, NameIsCutToTheDisplayWidthWithoutAbbreviation)
{
    Preferences().AbbreviateNames = 0;
    const std::pair<const char*, const char*> cases[] = {
        {"Filter Cutoff", "FILTER C"}, {"Ab      Cd", "AB"}, {"vol", "VOL"}, {"", ""},
    };
    for (const auto& [name, shown] : cases)
    {
        m_state.SetName(name);
        EXPECT_EQ(Spinner().GetNameText(), shown) << name;
    }
}

TEST_F(ControlSpinnerTest, NameIsAbbreviatedToTheNameLengthWhenAsked)
{
    Preferences().AbbreviateNames = 1;
    m_state.SetName("Filter Cutoff Frequency");
    const StringAbbreviator& abbreviator = GetEditorHost().GetAbbreviator();
    // The display width by default, the label's own length when it has one.
    EXPECT_EQ(Spinner().GetNameText(), abbreviator.Abbreviate("Filter Cutoff Frequency", 8, 0).Upper());
    EXPECT_LE(Spinner().GetNameText().length(), 8u);
    EXPECT_EQ(Spinner(true, 4).GetNameText(), abbreviator.Abbreviate("Filter Cutoff Frequency", 4, 0).Upper());
    EXPECT_LE(Spinner(true, 4).GetNameText().length(), 4u);
}

TEST_F(ControlSpinnerTest, PluginParameterNameReplacesTheNameOnlyWhenAskedAndKnown)
{
    Preferences().AbbreviateNames = 0;
    m_state.Param = CPluginData::Param("Resonance", "Reso", 4);
    EXPECT_EQ(Spinner(false, -1, true).GetNameText(), "RESONANC");
    EXPECT_EQ(Spinner(false, -1, false).GetNameText(), "CUTOFF");
    m_state.Param.Index = -1;
    EXPECT_EQ(Spinner(false, -1, true).GetNameText(), "CUTOFF");
}

TEST_F(ControlSpinnerTest, AnMMCControlIsNamedAfterItsCommand)
{
    m_state.SetControlType(kControlTypeMMC, false);
    m_state.SetMMCControlType(kMMCPlay);
    m_state.MIDIChannelOrMMCDeviceNum = 5;
    EXPECT_EQ(Spinner().GetNameText(), "PLAY");
    EXPECT_EQ(Spinner().GetTypeText(), "MM005");
    EXPECT_EQ(Spinner().GetChannelText(), "-");
}

TEST_F(ControlSpinnerTest, TypeLineByControlType)
{
    struct Case
    {
        eMIDIControlType Type;
        int Number;  // controller or note number
        int Low;     // off value
        const char* Line;
    };
    const Case cases[] = {
        {kControlTypeCC, 7, 0, "CC007"},        {kControlTypeCC, 127, 0, "CC127"},
        {kControlTypeNRPN, 7, 0, "NRPN"},       {kControlTypeRPN, 7, 0, "RPN"},
        {kControlTypeSysEx, 7, 0, "SYSEX"},     {kControlTypeNoteOnOff, 60, 0, "C3"},
        {kControlTypeNoteOnOffAlt, 61, 0, "C#3"}, {kControlTypeNoteOnOff, 70, 0, "Bb3"},
        {kControlTypeProgramChange, 0, 5, "PC005"}, {kControlTypePitchBend, 0, 0, "PITCH"},
        {kControlTypeDrumNote, 36, 0, "DRUM"},  {kControlTypeAftertouch, 0, 0, "A.TCH"},
        {kControlTypeBankSelect, 0, 0, "AARGH"}, {static_cast<eMIDIControlType>(42), 0, 0, "AARGH"},
    };
    for (const Case& c : cases)
    {
        m_state.ControlType = c.Type;
        m_state.MIDIControllerLSBNum = static_cast<uint8_t>(c.Number);
        m_state.OffValue = c.Low;
        EXPECT_EQ(Spinner().GetTypeText(), c.Line) << c.Type;
    }
}

TEST_F(ControlSpinnerTest, ChannelLineIsADashForMMCAndSysEx)
{
    m_state.MIDIChannelOrMMCDeviceNum = 3;
    EXPECT_EQ(Spinner().GetChannelText(), "CH:03");
    m_state.MIDIChannelOrMMCDeviceNum = 16;
    EXPECT_EQ(Spinner().GetChannelText(), "CH:16");
    m_state.ControlType = kControlTypeSysEx;
    EXPECT_EQ(Spinner().GetChannelText(), "-");
}

TEST_F(ControlSpinnerTest, MMCTextsByCommand)
{
    const char* const texts[] = {"",      "STOP",  "PLAY",  "DPLAY", "FFW",   "REW",   "REC", "REC-X",
                                 "REC-P", "PAUSE", "EJECT", "CHASE", "E-RST", "RESET", ""};
    for (int command = 0; command <= 14; ++command)
    {
        m_state.MMCControlType = static_cast<eMMCControl>(command);
        EXPECT_EQ(Spinner().GetMMCText(), texts[command]) << command;
    }
}

TEST_F(ControlSpinnerTest, LinesAreCentredOnOnePoint)
{
    struct Case
    {
        int Cell;
        const char* Text;
        int Offset;
    };
    // 2.5 pitches right of the position, less half the line's pitches;
    // two pixels more after a full stop.
    const Case cases[] = {
        {6, "CC1", 7},  {6, "CH:01", 0}, {6, "FILTER C", -10}, {6, "A.", 10 + 2}, {6, "", 17}, {6, "PITCH", 0},
        {8, "CC1", 9},  {8, "CH:01", 0}, {8, "FILTER C", -13}, {8, "A.", 13 + 2}, {8, "", 22},
    };
    for (const Case& c : cases)
    {
        LoadFontWithCell(c.Cell);
        EXPECT_EQ(Spinner().GetTextOffset(c.Text), c.Offset) << c.Text << " in " << c.Cell << "-pixel cells";
        // A text field is never centred.
        EXPECT_EQ(Spinner(true, 8).GetTextOffset(c.Text), 0);
    }
}

TEST_F(ControlSpinnerTest, CacheHoldsTheLongestLinePlusOneCell)
{
    struct Case
    {
        int Cell;
        int NameLength;
        wxSize Size;
    };
    const Case cases[] = {
        {6, -1, {9 * 6 + 2, 6}}, {6, 2, {7 * 6 + 2, 6}}, {6, 8, {11 * 6 + 2, 6}},
        {8, -1, {9 * 8 + 2, 8}}, {8, 2, {7 * 8 + 2, 8}}, {8, 8, {11 * 8 + 2, 8}},
    };
    for (const Case& c : cases)
    {
        LoadFontWithCell(c.Cell);
        CControlSpinner label = Spinner(c.NameLength != -1, c.NameLength);
        label.SetPosition({10, 20});
        EXPECT_EQ(label.GetCacheSize(), c.Size) << c.NameLength << " in " << c.Cell << "-pixel cells";
        EXPECT_EQ(label.GetPosition(), wxPoint(10, 20));
    }
}

TEST_F(ControlSpinnerTest, ACopyKeepsTheSettingsAndStartsItsCacheAfresh)
{
    CControlSpinner label = Spinner(true, 2);
    label.SetPosition({4, 5});
    CControlSpinner copy(label);
    EXPECT_EQ(copy.GetControl(), &m_control);
    EXPECT_EQ(copy.GetPosition(), wxPoint(4, 5));
    EXPECT_EQ(copy.GetCacheSize(), label.GetCacheSize());
    EXPECT_TRUE(copy.IsTextField());
    EXPECT_EQ(copy.GetNameLength(), 2);
    EXPECT_TRUE(copy.NeedsRedraw());

    CBaseControlState other;
    CPlacedControl otherControl(9, &other);
    CControlSpinner assigned(&otherControl, false, -1, 0, false);
    assigned = label;
    EXPECT_EQ(assigned.GetControl(), &m_control);
    EXPECT_EQ(assigned.GetPosition(), wxPoint(4, 5));
}

TEST_F(ControlSpinnerTest, AllThreeLinesAreDrawnEachCentredBelowTheOther)
{
    Preferences().AbbreviateNames = 0;
    m_state.MIDIControllerLSBNum = 74;
    m_state.MIDIChannelOrMMCDeviceNum = 2;
    CControlSpinner label = Spinner();
    label.SetPosition({20, 5});
    const wxColour blue(0, 0, 255);
    const wxImage drawn = DrawOnPaper([&](wxDC& dc) { label.Draw(dc, {3, 4}, blue); });
    // Line i at y 9 + 8 i (6-pixel cells), each shifted by its own offset
    // from x 23.
    const wxImage expected = DrawOnPaper([&](wxDC& dc) {
        CLCDFont::DrawString(dc, "CUTOFF", {23 + label.GetTextOffset("CUTOFF"), 9}, 1, blue);
        CLCDFont::DrawString(dc, "CC074", {23 + label.GetTextOffset("CC074"), 17}, 1, blue);
        CLCDFont::DrawString(dc, "CH:02", {23 + label.GetTextOffset("CH:02"), 25}, 1, blue);
    });
    EXPECT_TRUE(SamePixels(drawn, expected));
}

TEST_F(ControlSpinnerTest, ATextFieldDrawsOnlyItsNameUncentred)
{
    Preferences().AbbreviateNames = 0;
    m_state.SetName("Pitch Bend");
    CControlSpinner label = Spinner(true, 8);
    label.SetPosition({10, 10});
    const wxImage drawn = DrawOnPaper([&](wxDC& dc) { label.Draw(dc, {0, 0}, *wxBLACK); });
    const wxImage expected = DrawOnPaper([&](wxDC& dc) { CLCDFont::DrawString(dc, "PITCH BE", {10, 10}, 1); });
    EXPECT_TRUE(SamePixels(drawn, expected));
}

TEST_F(ControlSpinnerTest, ADisabledControlShowsNothing)
{
    m_state.ControlType = kControlTypeDisabled;
    CControlSpinner label = Spinner();
    label.SetPosition({20, 5});
    const wxImage drawn = DrawOnPaper([&](wxDC& dc) { label.Draw(dc, {0, 0}, *wxBLACK); });
    const wxImage blank = DrawOnPaper([](wxDC&) {});
    EXPECT_TRUE(SamePixels(drawn, blank));
}
}
