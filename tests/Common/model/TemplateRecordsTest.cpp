#include "Common/model/ClampBetween.h"
#include "Common/model/KeyboardZone.h"
#include "Common/model/SetKeyboardZoneCommand.h"
#include "Common/model/SetTemplateGroupsCommand.h"
#include "Common/model/TemplateGroupData.h"
#include "Common/model/TemplateLocalData.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace
{
TEST(TemplateLocalData, Defaults)
{
    const CTemplateLocalData d;
    EXPECT_EQ(d.SettingsByte1, 0);
    EXPECT_EQ(d.KeyboardMIDIChannel, 0);
    EXPECT_EQ(d.SettingsByte2, 0);
    EXPECT_EQ(d.SettingsByte3, 0);
    EXPECT_EQ(d.VelocityCurve, 2);
    EXPECT_EQ(d.OctaveSetting, 4);
    EXPECT_EQ(d.SettingsByte4, 0);
    EXPECT_EQ(d.SettingsByte5, 0);
    EXPECT_TRUE(d.EnableMIDIPort1);
    EXPECT_TRUE(d.EnableMIDIPort2);
    EXPECT_TRUE(d.EnableUSBPort);
    EXPECT_TRUE(d.AfterTouch);
    EXPECT_FALSE(d.PotPickup);
    EXPECT_FALSE(d.AutoSnapshot);
    EXPECT_FALSE(d.SynthTemplate);
    EXPECT_EQ(d.OverrideMIDIChannel, 0);
    EXPECT_EQ(d.PadXType, kSpringNone);
    EXPECT_EQ(d.PadYType, kSpringNone);
    EXPECT_STREQ(d.Name, "Untitled");
    EXPECT_STREQ(d.MfrName, "Unknown");
    EXPECT_EQ(d.NumberOfGroupPages, 1);
    EXPECT_EQ(d.GroupPageNumber, 1);
    EXPECT_FALSE(d.DeviceFlag);
    EXPECT_EQ(d.SynthByControl, 0);
    EXPECT_FALSE(d.SynthByMIDI);
    EXPECT_FALSE(d.Hybrid);
    EXPECT_EQ(d.Transpose, 0);
}

TEST(TemplateLocalData, SetDefaultsWritesOnlyTheNameTextAndItsTerminator)
{
    CTemplateLocalData d;
    std::memset(d.Name, 'x', sizeof d.Name);
    std::memset(d.MfrName, 'y', sizeof d.MfrName);
    d.VelocityCurve = 9;
    d.SetDefaults();
    EXPECT_EQ(d.VelocityCurve, 2);
    EXPECT_EQ(std::string(d.Name, sizeof d.Name), std::string("Untitled\0", 9) + std::string(27, 'x'));
    EXPECT_EQ(std::string(d.MfrName, sizeof d.MfrName), std::string("Unknown\0", 8) + std::string(6, 'y'));
}

TEST(TemplateLocalData, NamesAreCutToTheirWidthAndTerminated)
{
    CTemplateLocalData d;
    const wxString forty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd";
    d.SetName(forty);
    EXPECT_EQ(d.GetName(), forty.Left(35));
    EXPECT_EQ(d.Name[35], '\0');

    d.SetMfrName("Manufacturer Name Ltd");
    EXPECT_EQ(d.GetMfrName(), "Manufacturer"); // cut to 13, trailing blank dropped
    EXPECT_EQ(d.MfrName[13], '\0');

    for (const wxString& exact : {wxString(35, 'a'), wxString(36, 'a')})
    {
        d.SetName(exact);
        EXPECT_EQ(d.GetName(), wxString(35, 'a'));
        EXPECT_EQ(d.Name[35], '\0');
    }
}

TEST(TemplateLocalData, ShorterNameClearsTheRestOfTheField)
{
    CTemplateLocalData d;
    d.SetName("A long template name");
    d.SetName("Hi");
    EXPECT_EQ(d.GetName(), "Hi");
    for (size_t i = 2; i < CTemplateLocalData::kNameSize; ++i)
        EXPECT_EQ(d.Name[i], '\0') << i;
}

TEST(TemplateLocalData, NamesLoseTrailingBlanks)
{
    CTemplateLocalData d;
    std::memcpy(d.Name, "Lead     \0", 10);
    EXPECT_EQ(d.GetName(), "Lead");
    std::memcpy(d.MfrName, " Brel  \0", 8);
    EXPECT_EQ(d.GetMfrName(), " Brel");
    d.SetName("   ");
    EXPECT_EQ(d.GetName(), "");
}

TEST(TemplateLocalData, NamesAreASCIIWhateverTheLocale)
{
    CTemplateLocalData d;
    d.SetName(wxString::FromUTF8("Caf\xC3\xA9 Pi\xC3\xA0no"));
    EXPECT_STREQ(d.Name, "Caf  Pi no");
    EXPECT_EQ(d.GetName(), "Caf  Pi no");

    // A byte above 7F read from a file shows as a blank.
    std::memcpy(d.MfrName, "Ab\xE9" "c\0", 5);
    EXPECT_EQ(d.GetMfrName(), "Ab c");
}

TEST(TemplateLocalData, UnterminatedFieldIsReadWithinItsWidth)
{
    CTemplateLocalData d;
    std::memset(d.Name, 'N', sizeof d.Name);
    std::memset(d.MfrName, 'M', sizeof d.MfrName);
    EXPECT_EQ(d.GetName(), wxString(36, 'N'));
    EXPECT_EQ(d.GetMfrName(), wxString(14, 'M'));
}

TEST(TemplateLocalData, CopyTakesEveryField)
{
    CTemplateLocalData a;
    a.SetName("Strings");
    a.SetMfrName("Brelmark");
    a.PadYType = kSpringHigh;
    a.DeviceFlag = true;
    a.Transpose = -3;
    const CTemplateLocalData b(a);
    CTemplateLocalData c;
    c = a;
    for (const CTemplateLocalData* d : {&b, static_cast<const CTemplateLocalData*>(&c)})
    {
        EXPECT_EQ(d->GetName(), "Strings");
        EXPECT_EQ(d->GetMfrName(), "Brelmark");
        EXPECT_EQ(d->PadYType, kSpringHigh);
        EXPECT_TRUE(d->DeviceFlag);
        EXPECT_EQ(d->Transpose, -3);
    }
}

TEST(TemplateLocalData, SpringModeTexts)
{
    struct
    {
        int Mode;
        const char* X;
        const char* Y;
    } const cases[] = {
        {0, "No Spring / Hold", "No Spring / Hold"},
        {1, "Spring Left", "Spring Down"},
        {2, "Spring Centre", "Spring Centre"},
        {3, "Spring Right", "Spring Up"},
        {4, "!!!!", "!!!!"},
        {-1, "!!!!", "!!!!"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(GetSpringModeName(c.Mode, true), c.X) << c.Mode;
        EXPECT_EQ(GetSpringModeName(c.Mode, false), c.Y) << c.Mode;
    }
}

TEST(TemplateGroupData, DefaultsInRecordOrder)
{
    const std::array<uint8_t, 14> expected = {1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0};
    EXPECT_EQ(CTemplateGroupData().ToBytes(), expected);

    CTemplateGroupData g;
    g.FromBytes({9, 0, 0, 0, 1, 1, 9, 0, 0, 0, 1, 1, 1, 1});
    g.SetDefaults();
    EXPECT_EQ(g.ToBytes(), expected);
}

TEST(TemplateGroupData, BytesRoundTrip)
{
    const std::array<uint8_t, 14> bytes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    CTemplateGroupData g;
    g.FromBytes(bytes);
    EXPECT_EQ(g.ToBytes(), bytes);
    EXPECT_EQ(g.KeyboardChannel, 1);
    EXPECT_EQ(g.CommonChannel, 7);
    EXPECT_EQ(g.KeyboardPortsFollowCommon, 14);
}

TEST(TemplateGroupData, KeyboardFollowsTheCommonGroupWhereAsked)
{
    CTemplateGroupData g;
    // Keyboard group 3 / 1 0 1 0 1, common group 12 / 0 1 0 1 0.
    g.FromBytes({3, 1, 0, 1, 0, 1, 12, 0, 1, 0, 1, 0, 0, 0});
    auto keyboard = [&] {
        return std::array<int, 6>{g.GetKeyboardChannel(),  g.GetKeyboardMIDIPort1(), g.GetKeyboardMIDIPort2(),
                                  g.GetKeyboardUSBPort(),  g.GetKeyboardUSBPort2(),  g.GetKeyboardUSBPort3()};
    };
    EXPECT_EQ(keyboard(), (std::array<int, 6>{3, 1, 0, 1, 0, 1}));
    g.KeyboardChannelFollowsCommon = 1;
    EXPECT_EQ(keyboard(), (std::array<int, 6>{12, 1, 0, 1, 0, 1}));
    g.KeyboardChannelFollowsCommon = 0;
    g.KeyboardPortsFollowCommon = 1;
    EXPECT_EQ(keyboard(), (std::array<int, 6>{3, 0, 1, 0, 1, 0}));
}

// A device with neither a second MIDI port nor a second USB port.
class CSinglePortHost : public CTestHost
{
public:
    bool HasMIDIPort2() const override { return false; }
    bool HasUSBPort2() const override { return false; }
};

void ExpectZone(const CKeyboardZone& z, bool midi1, bool midi2, bool usb)
{
    EXPECT_EQ(z.Transpose, 64);
    EXPECT_EQ(z.VelocityOffset, 2);
    EXPECT_EQ(z.ChannelGroup, 0);
    EXPECT_EQ(z.Channel, 0);
    EXPECT_EQ(z.PortGroup, 0);
    EXPECT_EQ(z.EnableMIDIPort1, midi1);
    EXPECT_EQ(z.EnableMIDIPort2, midi2);
    EXPECT_EQ(z.EnableUSBPort, usb);
    EXPECT_FALSE(z.EnableUSBPort2);
    EXPECT_FALSE(z.EnableUSBPort3);
    EXPECT_TRUE(z.AfterTouch);
    EXPECT_TRUE(z.PitchBend);
    EXPECT_TRUE(z.ModWheel);
    EXPECT_EQ(z.LowNote, 0);
    EXPECT_EQ(z.HighNote, 127);
}

TEST(KeyboardZone, NewZoneSendsNowhere)
{
    const CKeyboardZone z;
    ExpectZone(z, false, false, false);
    EXPECT_FALSE(z.IsActive());
}

TEST(KeyboardZone, EnabledResetUsesThePortsTheDeviceHas)
{
    CKeyboardZone z;
    z.EnableUSBPort3 = true;
    z.LowNote = 20;
    z.Reset(true);
    ExpectZone(z, true, true, true);

    CSinglePortHost single;
    z.Reset(true);
    ExpectZone(z, true, false, true);
}

TEST(KeyboardZone, NoteLimitsKeepTheRangeOrdered)
{
    struct
    {
        const char* What;
        bool Low;
        int Note;
        bool Accepted;
        int ExpectLow, ExpectHigh;
    } const cases[] = {
        {"low above high", true, 70, false, 60, 64},
        {"low equal to high", true, 64, true, 64, 64},
        {"low 0", true, 0, true, 0, 64},
        {"low negative", true, -1, false, 60, 64},
        {"high 128", false, 128, false, 60, 64},
        {"high 127", false, 127, true, 60, 127},
        {"high below low", false, 59, false, 60, 64},
        {"high equal to low", false, 60, true, 60, 60},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.What);
        CKeyboardZone z;
        z.LowNote = 60;
        z.HighNote = 64;
        EXPECT_EQ(c.Low ? z.SetLowNote(c.Note) : z.SetHighNote(c.Note), c.Accepted);
        EXPECT_EQ(z.LowNote, c.ExpectLow);
        EXPECT_EQ(z.HighNote, c.ExpectHigh);
    }
}

TEST(KeyboardZone, ActiveWhenItSendsOnAPortTheDeviceHas)
{
    using Port = bool CKeyboardZone::*;
    struct
    {
        Port Only;
        bool Tessel;
        bool SinglePort;
    } const cases[] = {
        {&CKeyboardZone::EnableMIDIPort1, true, true}, {&CKeyboardZone::EnableMIDIPort2, true, false},
        {&CKeyboardZone::EnableUSBPort, true, true},    {&CKeyboardZone::EnableUSBPort2, true, false},
        {&CKeyboardZone::EnableUSBPort3, false, false},
    };
    for (const auto& c : cases)
    {
        CKeyboardZone z;
        z.*c.Only = true;
        EXPECT_EQ(z.IsActive(), c.Tessel);
        CSinglePortHost single;
        EXPECT_EQ(z.IsActive(), c.SinglePort);
    }
}

TEST(KeyboardZone, EqualityComparesEveryField)
{
    const std::function<void(CKeyboardZone&)> changes[] = {
        [](auto& z) { z.Transpose = 65; },        [](auto& z) { z.VelocityOffset = 0; },
        [](auto& z) { z.ChannelGroup = 1; },      [](auto& z) { z.Channel = 3; },
        [](auto& z) { z.PortGroup = 2; },         [](auto& z) { z.EnableMIDIPort1 = true; },
        [](auto& z) { z.EnableMIDIPort2 = true; }, [](auto& z) { z.EnableUSBPort = true; },
        [](auto& z) { z.EnableUSBPort2 = true; }, [](auto& z) { z.EnableUSBPort3 = true; },
        [](auto& z) { z.AfterTouch = false; },    [](auto& z) { z.PitchBend = false; },
        [](auto& z) { z.ModWheel = false; },      [](auto& z) { z.LowNote = 1; },
        [](auto& z) { z.HighNote = 126; },
    };
    for (size_t i = 0; i < std::size(changes); ++i)
    {
        CKeyboardZone a, b;
        changes[i](b);
        EXPECT_TRUE(a != b) << "change " << i;
        EXPECT_FALSE(a == b) << "change " << i;
        CKeyboardZone copy(b);
        EXPECT_TRUE(copy == b) << "change " << i;
    }
}

// A device format's zone carries bytes of its own that a zone edit must
// leave alone.
class CFormatZone : public CKeyboardZone
{
public:
    int FormatByte = 0x5A;
};

TEST(SetKeyboardZoneCommand, ExecuteAndUndo)
{
    CFormatZone target;
    target.Reset(true);
    target.LowNote = 10;
    const CKeyboardZone before = target;

    CKeyboardZone changed = target;
    changed.LowNote = 48;
    changed.HighNote = 72;
    changed.Transpose = 52;

    CSetKeyboardZoneCommand command(target, changed);
    EXPECT_EQ(command.GetDescription(), "Edit Keyboard Zone");
    command.Execute();
    EXPECT_TRUE(static_cast<CKeyboardZone&>(target) == changed);
    EXPECT_FALSE(command.RefreshDialog(false));
    command.UnExecute();
    EXPECT_TRUE(static_cast<CKeyboardZone&>(target) == before);
    EXPECT_FALSE(command.RefreshDialog(true));
    command.Execute();
    EXPECT_TRUE(static_cast<CKeyboardZone&>(target) == changed);
    EXPECT_EQ(target.FormatByte, 0x5A);
}

TEST(SetTemplateGroupsCommand, ExecuteAndUndoReplaceTheWholeRecord)
{
    CTemplateGroupData target;
    target.FromBytes({5, 0, 1, 0, 1, 1, 9, 1, 0, 0, 1, 0, 1, 0});
    CTemplateGroupData changed;
    changed.FromBytes({16, 1, 1, 1, 0, 0, 2, 0, 1, 1, 0, 0, 0, 1});

    CSetTemplateGroupsCommand command(target, changed);
    EXPECT_EQ(command.GetDescription(), "Edit Port Groups");
    command.Execute();
    EXPECT_EQ(target.ToBytes(), (std::array<uint8_t, 14>{16, 1, 1, 1, 0, 0, 2, 0, 1, 1, 0, 0, 0, 1}));
    EXPECT_FALSE(command.RefreshDialog(false));
    command.UnExecute();
    EXPECT_EQ(target.ToBytes(), (std::array<uint8_t, 14>{5, 0, 1, 0, 1, 1, 9, 1, 0, 0, 1, 0, 1, 0}));
    EXPECT_FALSE(command.RefreshDialog(true));
}

TEST(ClampBetween, EitherOrderOfTheBounds)
{
    struct
    {
        int A, B, Value, Expected;
    } const cases[] = {{10, 0, 15, 10}, {0, 10, -5, 0}, {10, 0, 5, 5}, {5, 5, 7, 5}, {3, 8, 8, 8}};
    for (const auto& c : cases)
    {
        int value = c.Value;
        ClampBetween(c.A, c.B, &value);
        EXPECT_EQ(value, c.Expected) << c.A << " " << c.B << " " << c.Value;
    }
}
} // namespace
