#include "Common/formats/SarnixTemplate.h"
#include "Common/transfer/BankFile.h"
#include "product/TesselBulkDump.h"
#include "tests/support/TestHost.h"
#include "tests/tools/ResourceFile.h"
#include "tools/FactoryBank.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

namespace
{
using Bytes = std::vector<unsigned char>;

Bytes ReadResource(const std::string& name)
{
    std::ifstream in(ResourcePath(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FactoryBankTest : public testing::Test
{
protected:
    CTestHost m_host;
};

TEST_F(FactoryBankTest, TheShippedBankIsWhatTheGeneratorMakes)
{
    const Bytes shipped = ReadResource("FactorySettings.blk");
    ASSERT_EQ(shipped.size(), 135696u) << "run the target tessel_factory_bank";
    EXPECT_EQ(BuildBankFile(*MakeFactoryBank()).Bytes(), shipped) << "run the target tessel_factory_bank";
}

TEST_F(FactoryBankTest, EveryEntryLoadsAsItIsWithoutRepair)
{
    const std::unique_ptr<CTesselBulkDump> bank = MakeFactoryBank();
    // Making them settles the snapshot values; loading them finds nothing to.
    m_host.Messages.clear();
    std::set<wxString> names;
    for (int i = 0; i < bank->GetCount(); ++i)
    {
        const CSysExStream dump = bank->GetEntry(i)->ToSysEx();
        ASSERT_EQ(dump.size(), 4112u);
        EXPECT_EQ(dump[7], 0x01) << i;
        EXPECT_EQ(dump[12], i);
        CSarnixTemplate loaded;
        int pos = 0;
        ASSERT_TRUE(loaded.FromSysEx(dump, &pos)) << i;
        loaded.Validate();
        EXPECT_EQ(loaded.ToSysEx(), dump) << i;
        names.insert(loaded.GetName());
    }
    EXPECT_TRUE(m_host.Messages.empty());
    EXPECT_EQ(names.size(), 33u);
}

TEST_F(FactoryBankTest, NamesTheLayoutsANewOwnerLooksFor)
{
    const std::unique_ptr<CTesselBulkDump> bank = MakeFactoryBank();
    const std::vector<std::pair<int, wxString>> expected{
        {0, "Brelmark - General Ch 1"}, {1, "Brelmark - Mixer 1-8"},       {3, "Brelmark - Drum Pads GM"},
        {4, "Brelmark - DAW Transport"}, {8, "Brelmark - Program 1-32"},   {10, "Brelmark - Keyboard Split"},
        {18, "Brelmark - General Ch 2"}, {32, "Brelmark - General Ch 16"},
    };
    for (const auto& [index, name] : expected)
        EXPECT_EQ(bank->GetEntry(index)->GetName(), name) << index;
}

TEST_F(FactoryBankTest, LayoutsSendWhatTheirNamesSay)
{
    std::unique_ptr<CTesselBulkDump> bank = MakeFactoryBank();
    auto entry = [&](int index) -> CSarnixTemplate& { return *dynamic_cast<CSarnixTemplate*>(bank->GetEntry(index)); };

    // Every template: transport on machine control to every device, pads
    // on the General MIDI kit.
    for (int i = 0; i < 33; ++i)
    {
        CSarnixTemplate& t = entry(i);
        const eMMCControl transport[] = {kMMCRewind, kMMCForward, kMMCStop, kMMCPlay, kMMCRecord};
        for (int k = 0; k < 5; ++k)
        {
            EXPECT_EQ(t.GetControl(56 + k)->GetControlType(), kControlTypeMMC) << i;
            EXPECT_EQ(t.GetControl(56 + k)->GetMMCControlType(), transport[k]) << i;
            EXPECT_EQ(t.GetControl(56 + k)->GetMIDIChannelOrMMCDeviceNum(), 127) << i;
        }
        EXPECT_EQ(t.GetControl(70)->GetControlType(), kControlTypeDrumNote);
        EXPECT_EQ(t.GetControl(70)->GetOffValue(), 36);
        EXPECT_EQ(t.GetControl(71)->GetOffValue(), 38);
        EXPECT_EQ(t.GetControl(77)->GetMIDIChannelOrMMCDeviceNum(), 10);
    }

    // General Ch 1: pots CC 21-28, encoders 102-109, sliders 110-117, buttons notes from C1.
    CSarnixTemplate& general = entry(0);
    EXPECT_EQ(general.GetControl(0)->GetMIDIControllerLSBNum(), 21);
    EXPECT_EQ(general.GetControl(7)->GetMIDIControllerLSBNum(), 28);
    EXPECT_EQ(general.GetControl(8)->GetMIDIControllerLSBNum(), 102);
    EXPECT_EQ(general.GetControl(23)->GetMIDIControllerLSBNum(), 117);
    EXPECT_EQ(general.GetControl(24)->GetControlType(), kControlTypeNoteOnOff);
    EXPECT_EQ(general.GetControl(24)->GetMIDIControllerLSBNum(), 36);
    EXPECT_EQ(general.GetControl(62)->GetMIDIControllerLSBNum(), 64);
    EXPECT_EQ(entry(32).GetControl(0)->GetMIDIChannelOrMMCDeviceNum(), 16);

    // Mixer 9-16: the faders are the volumes of channels 9 to 16.
    CSarnixTemplate& mixer = entry(2);
    for (int k = 0; k < 8; ++k)
    {
        EXPECT_EQ(mixer.GetControl(16 + k)->GetMIDIControllerLSBNum(), 7);
        EXPECT_EQ(mixer.GetControl(16 + k)->GetMIDIChannelOrMMCDeviceNum(), 9 + k);
        EXPECT_EQ(mixer.GetControl(0 + k)->GetMIDIControllerLSBNum(), 10);
    }
    EXPECT_EQ(mixer.GetControl(24)->Action, kButtonActionToggle);
    EXPECT_EQ(mixer.GetControl(24)->GetName(), "Mute 9");

    // Program 33-64: the last button picks program 64 (63 from 0).
    EXPECT_EQ(entry(9).GetControl(55)->GetControlType(), kControlTypeProgramChange);
    EXPECT_EQ(entry(9).GetControl(55)->GetOffValue(), 63);

    // Keyboard Split: below middle C on channel 2, from it on channel 1.
    CSarnixTemplate& split = entry(10);
    EXPECT_TRUE(split.ZonesEnabled());
    EXPECT_EQ(split.GetKeyboardZone(0)->HighNote, 59);
    EXPECT_EQ(split.GetKeyboardZone(0)->Channel, 1);
    EXPECT_EQ(split.GetKeyboardZone(1)->LowNote, 60);
    EXPECT_EQ(split.GetKeyboardZone(1)->Channel, 0);
    EXPECT_TRUE(split.GetKeyboardZone(1)->IsActive());
}
} // namespace
