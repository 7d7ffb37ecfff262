#include "Common/formats/SarnixTemplate.h"
#include "Common/formats/TemplateImport.h"
#include "Common/model/PlacedControl.h"
#include "tests/support/PrivateStateFolder.h"
#include "tests/support/QuenloDumpBytes.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
using QuenloDumpBytes::Bytes;
using QuenloDumpBytes::Dump;
using QuenloDumpBytes::Record;
using QuenloDumpBytes::Settings;

const wxString kDroppedMessage = "This template contains controls which will not work with this hardware.\n\n"
                                 "These controls will not be loaded.";

CSysExStream Stream(const Bytes& bytes)
{
    return CSysExStream(std::span<const unsigned char>(bytes));
}

Record Control(unsigned char type, const std::string& name)
{
    Record record;
    record.type = type;
    record.name = name;
    return record;
}

// Quenlo controls of every kind, by Quenlo ID; the Tessel's first IDs are
// pots, which take CC and NRPN controls but neither notes, MMC nor pitch
// bend.
Bytes MixedDump()
{
    Settings settings;
    settings.name = "Quenlo Strings";
    Record cutoff{0x01, 0x00, 0x4A, 0x00, 0x00, 0x00, 0x7F, 0x02, 0x01, 0x40, "Filter Cutoff"};
    return Dump(settings, {
                              {0, cutoff},
                              {1, Control(0x05, "Kick Drum")},
                              {2, Control(0x08, "Bank")},
                              {3, Control(0x0C, "Pressure")},
                              {4, Control(0x01, "Master Volume")},
                              {18, Control(0x04, "Play")},
                              {19, Control(0x01, "Resonance")},
                              {44, Control(0x07, "Bend")},
                              {48, Control(0x02, "Osc 2 Level")},
                          });
}

// Keeps the data-error file in a private folder.
class QuenloConversion : public testing::Test
{
protected:
    CTestHost m_host;
    CPrivateStateFolder m_state;
};

TEST_F(QuenloConversion, AQuenloDumpIsDetectedByItsHeader)
{
    EXPECT_EQ(DetectTemplateModel(Stream(MixedDump())), kTemplateModelQuenlo);
    EXPECT_EQ(GetTemplateModelName(Stream(MixedDump())), "Quenlo");
}

TEST_F(QuenloConversion, ADumpBecomesATesselTemplate)
{
    CSarnixTemplate destination;
    destination.GetLocals()->SetMfrName("Mine");
    destination.EnableZones(true);
    bool converted = false;
    ASSERT_TRUE(ImportTemplate(Stream(MixedDump()), &destination, &converted));
    EXPECT_TRUE(converted);

    EXPECT_EQ(destination.GetLocals()->GetName(), "Quenlo Strings");
    // The Quenlo's dump carries no manufacturer.
    EXPECT_EQ(destination.GetLocals()->GetMfrName(), "Unknown");
    // Nor zones: the switch follows the Quenlo's, which has none.
    EXPECT_FALSE(destination.ZonesEnabled());
    EXPECT_EQ(destination.ToSysEx().size(), 4112u);
}

TEST_F(QuenloConversion, ControlsArePlacedOnTheNextIDThatTakesThem)
{
    CSarnixTemplate destination;
    ASSERT_TRUE(ImportTemplate(Stream(MixedDump()), &destination, nullptr));

    struct Placed
    {
        int id;
        eMIDIControlType type;
        const char* name;
        const char* longName;
    };
    // The note waits in the imported list: ID 1 is a pot and goes to the
    // next control. So do the MMC control and the pitch bend.
    const Placed placed[] = {
        {0, kControlTypeCC, "FltCut", "Filter Cutoff"},
        {1, kControlTypeCC, "MstrVol", "Master Volume"},
        {2, kControlTypeCC, "Res", "Resonance"},
        {3, kControlTypeNRPN, "Osc2Lvl", "Osc 2 Level"},
    };
    for (const Placed& p : placed)
    {
        const CBaseControlState& state = *destination.GetControl(p.id);
        EXPECT_EQ(state.GetControlType(), p.type) << p.id;
        EXPECT_EQ(state.GetName(), p.name) << p.id;
        EXPECT_EQ(state.GetLongName(), p.longName) << p.id;
    }
    EXPECT_EQ(destination.GetControl(4)->GetControlType(), kControlTypeDisabled);
    // The factory wheels stay.
    EXPECT_EQ(destination.GetControl(64)->GetName(), "PitchBnd");

    // The record's fields come along with the control.
    const CBaseControlState& cutoff = *destination.GetControl(0);
    EXPECT_EQ(cutoff.GetMIDIControllerLSBNum(), 0x4A);
    EXPECT_EQ(cutoff.GetMIDIChannelOrMMCDeviceNum(), 3);
    EXPECT_TRUE(cutoff.GetEnableMIDIPort1());
    EXPECT_FALSE(cutoff.GetEnableMIDIUSBPort());
    EXPECT_EQ(cutoff.GetSnapshotValue(), 0x40);

    std::vector<wxString> imported;
    for (const CBaseControlState& state : destination.GetImportedControls())
        imported.push_back(state.GetName());
    EXPECT_EQ(imported, (std::vector<wxString>{"FltCut", "KickDrum", "MstrVol", "Play", "Res", "Bend", "Osc2Lvl"}));
}

// The Imported Controls menu ticks the controls the conversion placed,
// though the Tessel's record holds less of them than the Quenlo's did.
TEST_F(QuenloConversion, ThePlacedControlsAreTheImportedOnes)
{
    CSarnixTemplate destination;
    ASSERT_TRUE(ImportTemplate(Stream(MixedDump()), &destination, nullptr));
    std::vector<std::pair<wxString, bool>> placed;
    for (const CBaseControlState& state : destination.GetImportedControls())
        placed.emplace_back(state.GetName(), destination.HasControlState(state));
    const std::vector<std::pair<wxString, bool>> expected{
        {"FltCut", true}, {"KickDrum", false}, {"MstrVol", true}, {"Play", false},
        {"Res", true},    {"Bend", false},     {"Osc2Lvl", true}};
    EXPECT_EQ(placed, expected);

    // Placed from the menu onto a button, the note is ticked too; a control
    // that sends otherwise is not.
    const CBaseControlState& kick = destination.GetImportedControls()[1];
    CPlacedControl button(24, destination.GetControl(24));
    button.CopyStateFrom(kick);
    EXPECT_TRUE(destination.HasControlState(kick));
    destination.GetControl(24)->SetMIDIControllerLSBNum(static_cast<uint8_t>(kick.GetMIDIControllerLSBNum() + 1));
    EXPECT_FALSE(destination.HasControlState(kick));
}

TEST_F(QuenloConversion, DroppedTypesAreReportedOnce)
{
    CSarnixTemplate destination;
    ASSERT_TRUE(ImportTemplate(Stream(MixedDump()), &destination, nullptr));
    ASSERT_EQ(m_host.Messages.size(), 1u);
    EXPECT_EQ(m_host.Messages[0].Text, kDroppedMessage);
    for (const CBaseControlState& state : destination.GetImportedControls())
    {
        EXPECT_NE(state.GetControlType(), kControlTypeBankSelect);
        EXPECT_NE(state.GetControlType(), kControlTypeAftertouch);
    }
}

TEST_F(QuenloConversion, ATemplateOfSupportedTypesShowsNoMessage)
{
    CSarnixTemplate destination;
    const Bytes dump = Dump(Settings{}, {{0, Control(0x01, "Cutoff")}, {20, Control(0x05, "Kick")}});
    ASSERT_TRUE(ImportTemplate(Stream(dump), &destination, nullptr));
    EXPECT_TRUE(m_host.Messages.empty());
    EXPECT_EQ(destination.GetControl(0)->GetName(), "Cutoff");
    EXPECT_EQ(destination.GetImportedControls().size(), 2u);
}

struct LengthCase
{
    std::size_t length;
    bool imported;
};

TEST_F(QuenloConversion, ADumpNeedsAtLeastItsLength)
{
    const LengthCase cases[] = {{1304, false}, {1305, true}, {1306, true}, {2000, true}};
    for (const LengthCase& c : cases)
    {
        Bytes dump = MixedDump();
        dump.resize(c.length, 0x00);
        CSarnixTemplate destination;
        destination.SetName("Mine");
        const Bytes before = destination.ToSysEx().Bytes();
        EXPECT_EQ(DetectTemplateModel(Stream(dump)), kTemplateModelQuenlo) << c.length;
        bool converted = false;
        EXPECT_EQ(ImportTemplate(Stream(dump), &destination, &converted), c.imported) << c.length;
        EXPECT_TRUE(converted) << c.length;
        if (c.imported)
            EXPECT_EQ(destination.GetLocals()->GetName(), "Quenlo Strings") << c.length;
        else
            EXPECT_EQ(destination.ToSysEx().Bytes(), before) << c.length;
    }
}
} // namespace
