#include "product/TesselTraits.h"

#include <gtest/gtest.h>

namespace
{
// One row per control number: the class each trait gives it.
struct IdClass
{
    int First, Last;
    bool Continuous, Button, PitchBend, Bit14, Pickup, Wheel, PadAxis, Drum, Fixed;
};

const IdClass kIdClasses[] = {
    // first last  cont   button pbend  14bit  pickup wheel  axis   drum   fixed
    {-1, -1, false, false, false, false, false, false, false, false, false},
    {0, 7, true, false, false, false, true, false, false, false, false},
    {8, 15, true, false, false, true, false, false, false, false, false},
    {16, 23, true, false, false, false, true, false, false, false, false},
    {24, 61, false, true, false, false, false, false, false, false, false},
    {62, 62, false, true, false, false, false, false, false, false, false},
    {63, 63, true, false, false, false, false, false, false, false, false},
    {64, 64, true, false, true, false, false, true, false, false, false},
    {65, 65, true, false, false, false, false, true, false, false, false},
    {66, 69, true, false, true, false, false, false, true, false, false},
    {70, 77, false, true, false, false, false, false, false, true, false},
    {78, 85, true, false, false, false, false, false, false, true, false},
    {86, 90, false, false, false, false, false, false, false, false, true},
};

TEST(TesselTraits, ClassifiesEveryControlNumber)
{
    CTesselTraits traits;
    int covered = 0;
    for (const IdClass& row : kIdClasses)
    {
        for (int id = row.First; id <= row.Last; ++id, ++covered)
        {
            SCOPED_TRACE(testing::Message() << "id " << id);
            EXPECT_EQ(traits.IsContinuousID(id), row.Continuous);
            EXPECT_EQ(traits.IsButtonID(id), row.Button);
            EXPECT_EQ(traits.CanSendPitchBend(id), row.PitchBend);
            EXPECT_EQ(traits.CanSend14Bit(id), row.Bit14);
            EXPECT_EQ(traits.IsPickupControl(id), row.Pickup);
            EXPECT_EQ(traits.IsWheel(id), row.Wheel);
            EXPECT_EQ(traits.IsXYPadAxis(id), row.PadAxis);
            EXPECT_EQ(traits.IsDrumPad(id), row.Drum);
            EXPECT_EQ(traits.IsFixedControl(id), row.Fixed);
            EXPECT_FALSE(traits.CanSendAftertouch(id));
            EXPECT_TRUE(traits.HasSnapshotValue(id));
        }
    }
    EXPECT_EQ(covered, 92); // -1 .. 90, each exactly once
}

TEST(TesselTraits, EveryDeviceControlIsContinuousOrButtonNeverBoth)
{
    CTesselTraits traits;
    for (int id = 0; id <= 85; ++id)
        EXPECT_NE(traits.IsContinuousID(id), traits.IsButtonID(id)) << id;
}

TEST(TesselTraits, SupportedControlTypes)
{
    CTesselTraits traits;
    for (int type = -2; type <= 14; ++type)
    {
        const bool expected = (type >= 0 && type <= 6) || type == 9 || type == 10 || type == 11;
        EXPECT_EQ(traits.IsControlTypeSupported(static_cast<eMIDIControlType>(type)), expected) << type;
    }
}

TEST(TesselTraits, NamesAndLimits)
{
    CTesselTraits traits;
    EXPECT_EQ(traits.GetEditorName(), "Tessel Editor");
    EXPECT_EQ(traits.GetProductName(), "Tessel");
    EXPECT_EQ(traits.GetMaxControlNameLength(), 8);
    EXPECT_EQ(traits.GetDisplayNameLength(), 8);
    EXPECT_EQ(traits.GetTemplateModel(), 2);
    EXPECT_EQ(traits.GetMaxTemplateNameLength(), 34);
    EXPECT_EQ(traits.GetMaxSysExControlLength(), 12);
    EXPECT_EQ(traits.GetMMCRangeMax(), 127);
    EXPECT_FALSE(traits.HasTranspose());
    EXPECT_EQ(traits.GetDefaultMIDIPortName(), "Tessel MIDI");
    EXPECT_EQ(traits.GetResourceName(), "TesselEditor");
    EXPECT_EQ(traits.GetMIDIPort1Name(), "MIDI Port 1");
    EXPECT_EQ(traits.GetUSBPort3Name(), "USB Port 3");
}

TEST(TesselTraits, FeatureSwitches)
{
    CTesselTraits t;
    const std::pair<const char*, bool> rows[] = {
        {"SysExControls", t.HasSysExControls()},       {"SynthTemplate", t.HasSynthTemplateOption()},
        {"AudioFX", t.HasAudioFXSettings()},           {"ExpandPanes", t.HasExpandPanesOption()},
        {"MIDIPort2", t.HasMIDIPort2()},               {"USBPort2", t.HasUSBPort2()},
        {"USBPort3", t.HasUSBPort3()},                 {"PortGroups", t.HasPortGroups()},
        {"AutoSnapshot", t.HasAutoSnapshot()},         {"MfrName", t.HasManufacturerName()},
        {"Keyboard", t.HasKeyboard()},                 {"Zones", t.HasKeyboardZones()},
        {"Aftertouch", t.HasAftertouch()},             {"PickupStrategies", t.HasPotPickupStrategies()},
        {"Librarian", t.HasPatchLibrarian()},          {"SynthSettings", t.HasSynthSettings()},
        {"BulkDumps", t.HasBulkDumps()},               {"TemplateOSVersion", t.HasTemplateOSVersion()},
        {"GroupPages", t.HasGroupPages()},             {"XYPad", t.HasXYPad()},
        {"SpringRight", t.HasPadSpringRight()},        {"UpdateOS", t.CanUpdateOS()},
        {"NameMMC", t.CanNameMMCControls()},           {"OnOffFormat", t.HasOnOffDisplayFormat()},
        {"RelativeFormats", t.HasRelativeDisplayFormats()}, {"ViewMenu", t.HasViewMenu()},
        {"SingleMessageBank", t.HasSingleMessageBulkDump()},
    };
    const std::pair<const char*, bool> expected[] = {
        {"SysExControls", true},  {"SynthTemplate", false}, {"AudioFX", false},
        {"ExpandPanes", false},   {"MIDIPort2", true},      {"USBPort2", true},
        {"USBPort3", true},       {"PortGroups", true},     {"AutoSnapshot", false},
        {"MfrName", true},        {"Keyboard", true},       {"Zones", true},
        {"Aftertouch", true},     {"PickupStrategies", true}, {"Librarian", false},
        {"SynthSettings", false}, {"BulkDumps", true},      {"TemplateOSVersion", true},
        {"GroupPages", true},     {"XYPad", true},          {"SpringRight", true},
        {"UpdateOS", false},      {"NameMMC", false},       {"OnOffFormat", true},
        {"RelativeFormats", true}, {"ViewMenu", false},     {"SingleMessageBank", false},
    };
    ASSERT_EQ(std::size(rows), std::size(expected));
    for (size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(rows[i], expected[i]);
}

TEST(TesselTraits, UpdateInstructionsEndWithoutLineFeed)
{
    CTesselTraits traits;
    const wxString text = traits.GetOSUpdateInstructions();
    EXPECT_TRUE(text.StartsWith("To ensure your Tessel is ready to receive the OS update:\n\n"));
    EXPECT_TRUE(text.EndsWith("\"Select MIDI devices...\"."));
    EXPECT_EQ(text.Freq('\n'), 14);
    EXPECT_TRUE(traits.CreatePatch() == nullptr);
    EXPECT_TRUE(traits.CreatePatchBank() == nullptr);
}
} // namespace
