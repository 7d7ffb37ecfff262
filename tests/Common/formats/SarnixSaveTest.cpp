// Saving a Tessel template that was read from a dump: every bit the template
// does not hold leaves as it was read, unless what it belongs to was edited
// or now means something else; and what is saved always reads back as the
// template that saved it.
#include "Common/formats/SarnixControlRecord.h"
#include "Common/formats/SarnixKeyboardZone.h"
#include "Common/formats/SarnixLocals.h"
#include "Common/formats/SarnixTemplate.h"
#include "Common/model/SetTemplateGroupsCommand.h"
#include "tests/support/BlockTemplate.h"
#include "tests/support/DumpEdits.h"
#include "tests/support/SarnixDumpBytes.h"
#include "tests/support/TestHost.h"
#include "tests/support/UnheldBits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
using namespace UnheldBits;

// One edit of a template through the setters the edit commands use, of one
// part of it (a record, a zone, the settings or a byte of the template's
// own).
struct Edit
{
    std::string part;
    std::string title;
    std::function<void(CSarnixTemplate&)> apply;
};

uint8_t Next7(int value)
{
    return static_cast<uint8_t>((value + 1) & 0x7F);
}

void AddRecordEdits(const CSarnixTemplate& templ, std::size_t k, std::vector<Edit>& edits)
{
    const std::size_t index = static_cast<std::size_t>(templ.RecordOrder()[k]);
    const CBaseControlState& s = templ.Controls[index];
    const std::string where = "record " + std::to_string(k);
    auto add = [&](const std::string& what, std::function<void(CBaseControlState&)> set) {
        edits.push_back({where, where + ": " + what, [index, set](CSarnixTemplate& t) { set(t.Controls[index]); }});
    };
    const eMIDIControlType type = s.ControlType;
    const bool mmc = type == kControlTypeMMC;
    const bool note = type == kControlTypeNoteOnOff;

    add("name", [](CBaseControlState& c) { c.SetName("Nm"); });
    // A note holds seven bits of its values, and MMC does not read the off
    // value back: values above that are not what this test is about.
    const bool sevenBitValues = s.OffValue <= 0x7F && s.OnValue <= 0x7F;
    for (int other = 0; other <= kControlTypeAftertouch; ++other)
    {
        // The second note type is only ever read, never chosen.
        const bool sevenBitType = other == kControlTypeNoteOnOff || other == kControlTypeMMC;
        if (other != type && other != kControlTypeNoteOnOffAlt && (sevenBitValues || !sevenBitType))
            add("type " + std::to_string(other),
                [other](CBaseControlState& c) { c.SetControlType(static_cast<eMIDIControlType>(other), true); });
    }
    add("two setting bytes", [](CBaseControlState& c) { c.SetSend2SettingBytes(!c.Send2SettingBytes); });
    add("low setting byte first", [](CBaseControlState& c) { c.SetSendLSSettingByteFirst(!c.SendLSSettingByteFirst); });
    add("one controller number",
        [](CBaseControlState& c) { c.SetSendOnlyOneControllerNum(!c.SendOnlyOneControllerNum); });
    add("LSB number first", [](CBaseControlState& c) { c.SetSendLSBControllerNumFirst(!c.SendLSBControllerNumFirst); });
    add("snapshot", [](CBaseControlState& c) { c.SetSendOnSnapshot(!c.SendOnSnapshot); });
    add("invert", [](CBaseControlState& c) { c.SetInvertData(!c.InvertData); });
    add("seen catch-up", [](CBaseControlState& c) { c.SetSeenCatchup(!c.SeenCatchup); });
    add("pick-up", [](CBaseControlState& c) { c.SetPotCatchup(static_cast<eCatchupType>((c.PotCatchup + 1) & 7)); });
    add("MSB", [](CBaseControlState& c) { c.SetMIDIControllerMSBNum(Next7(c.MIDIControllerMSBNum)); });
    add("LSB", [](CBaseControlState& c) { c.SetMIDIControllerLSBNum(Next7(c.MIDIControllerLSBNum)); });
    add("MIDI port 1", [](CBaseControlState& c) { c.SetEnableMIDIPort1(!c.EnableMIDIPort1); });
    add("MIDI port 2", [](CBaseControlState& c) { c.SetEnableMIDIPort2(!c.EnableMIDIPort2); });
    add("USB port 1", [](CBaseControlState& c) { c.SetEnableMIDIUSBPort(!c.EnableMIDIUSBPort); });
    add("USB port 2", [](CBaseControlState& c) { c.SetEnableMIDIUSBPort2(!c.EnableMIDIUSBPort2); });
    add("USB port 3", [](CBaseControlState& c) { c.SetEnableMIDIUSBPort3(!c.EnableMIDIUSBPort3); });
    for (int group = 0; group < 3; ++group)
    {
        if (group != s.MIDIPortGroup)
            add("port group " + std::to_string(group),
                [group](CBaseControlState& c) { c.SetMIDIPortGroup(static_cast<eMIDIGroup>(group)); });
    }
    add("step", [](CBaseControlState& c) { c.SetMultiStep(static_cast<uint8_t>(c.MultiStep % 127 + 1)); });
    add("snapshot value", [](CBaseControlState& c) { c.SetSnapshotValue((c.SnapshotValue + 1) & 0x3FFF); });
    add("display format", [](CBaseControlState& c) {
        c.SetDisplayFormat(static_cast<eDisplayFormat>(c.DisplayFormat == 9 ? 15 : (c.DisplayFormat + 1) % 18));
    });
    add("SysEx value position", [](CBaseControlState& c) {
        CSysExControlData data = c.GetSysExData();
        data.ValuePosition = static_cast<uint8_t>((data.ValuePosition + 1) % 12);
        c.SetSysExData(data);
    });
    add("SysEx byte 0", [](CBaseControlState& c) {
        CSysExControlData data = c.GetSysExData();
        data.SysExByte0 = Next7(data.SysExByte0);
        c.SetSysExData(data);
    });
    add("SysEx data", [](CBaseControlState& c) {
        CSysExControlData data = c.GetSysExData();
        data.Length = static_cast<uint8_t>(data.Length % 12 + 1);
        data.Data[0] = Next7(data.Data[0]);
        c.SetSysExData(data);
    });
    if (mmc)
    {
        // Its channel field is the device number; neither the off value,
        // the action nor a channel group is written.
        add("MMC command", [](CBaseControlState& c) {
            c.SetMMCControlType(static_cast<eMMCControl>(c.MMCControlType % 13 + 1));
        });
        add("device number", [](CBaseControlState& c) {
            c.SetMIDIChannelOrMMCDeviceNum((c.MIDIChannelOrMMCDeviceNum + 1) & 0x7F);
        });
        add("on value", [](CBaseControlState& c) { c.SetOnValue((c.OnValue + 1) & 0x3FFF, true); });
        return;
    }
    for (int action = 0; action < 4; ++action)
    {
        if (action != s.Action)
            add("action " + std::to_string(action),
                [action](CBaseControlState& c) { c.SetAction(static_cast<eButtonAction>(action)); });
    }
    // A note keeps seven bits of its velocity and a byte of its on value.
    const int values = note ? 0x7F : 0x3FFF;
    add("off value", [values](CBaseControlState& c) { c.SetOffValue((c.OffValue + 1) & values, true); });
    add("on value", [values](CBaseControlState& c) { c.SetOnValue((c.OnValue + 1) & values, true); });
    for (int group = 0; group < 3; ++group)
    {
        if (group != s.MIDIChanGroup)
            add("channel group " + std::to_string(group),
                [group](CBaseControlState& c) { c.SetMIDIChanGroup(static_cast<eMIDIGroup>(group)); });
    }
    // Only a control's own channel is written.
    if (s.MIDIChanGroup == kGroupOwn)
        add("channel", [](CBaseControlState& c) {
            c.SetMIDIChannelOrMMCDeviceNum(c.MIDIChannelOrMMCDeviceNum % 16 + 1);
        });
}

void AddZoneEdits(const CSarnixTemplate& templ, int z, std::vector<Edit>& edits)
{
    const CKeyboardZone& zone = templ.Zones[static_cast<std::size_t>(z)];
    const std::string where = "zone " + std::to_string(z);
    auto add = [&](const std::string& what, std::function<void(CKeyboardZone&)> set) {
        edits.push_back({where, where + ": " + what, [z, set](CSarnixTemplate& t) { set(*t.GetKeyboardZone(z)); }});
    };
    for (int group = 0; group < 3; ++group)
    {
        if (group != zone.ChannelGroup)
            add("channel group " + std::to_string(group), [group](CKeyboardZone& k) { k.ChannelGroup = group; });
        if (group != zone.PortGroup)
            add("port group " + std::to_string(group), [group](CKeyboardZone& k) { k.PortGroup = group; });
    }
    if (zone.ChannelGroup == kGroupOwn)
        add("channel", [](CKeyboardZone& k) { k.Channel = (k.Channel + 1) & 0x0F; });
    add("MIDI port 1", [](CKeyboardZone& k) { k.EnableMIDIPort1 = !k.EnableMIDIPort1; });
    add("MIDI port 2", [](CKeyboardZone& k) { k.EnableMIDIPort2 = !k.EnableMIDIPort2; });
    add("USB port 1", [](CKeyboardZone& k) { k.EnableUSBPort = !k.EnableUSBPort; });
    add("USB port 2", [](CKeyboardZone& k) { k.EnableUSBPort2 = !k.EnableUSBPort2; });
    add("USB port 3", [](CKeyboardZone& k) { k.EnableUSBPort3 = !k.EnableUSBPort3; });
    add("velocity", [](CKeyboardZone& k) { k.VelocityOffset = Next7(k.VelocityOffset); });
    add("low note", [](CKeyboardZone& k) { k.LowNote = Next7(k.LowNote); });
    add("high note", [](CKeyboardZone& k) { k.HighNote = Next7(k.HighNote); });
    add("transpose", [](CKeyboardZone& k) { k.Transpose = Next7(k.Transpose); });
    add("pitch bend", [](CKeyboardZone& k) { k.PitchBend = !k.PitchBend; });
    add("mod wheel", [](CKeyboardZone& k) { k.ModWheel = !k.ModWheel; });
    add("aftertouch", [](CKeyboardZone& k) { k.AfterTouch = !k.AfterTouch; });
}

void AddSettingsEdits(const CSarnixTemplate& templ, std::vector<Edit>& edits)
{
    const CSarnixLocals& locals = templ.Locals;
    auto add = [&](const std::string& what, std::function<void(CSarnixLocals&)> set) {
        edits.push_back({"settings", "settings: " + what, [set](CSarnixTemplate& t) { set(t.Locals); }});
    };
    auto byte = [&](const std::string& what, uint8_t CSarnixLocals::*field) {
        add(what, [field](CSarnixLocals& l) { l.*field = Next7(l.*field); });
    };
    add("name", [](CSarnixLocals& l) { l.SetName("Nm"); });
    add("manufacturer", [](CSarnixLocals& l) { l.SetMfrName("Mf"); });
    byte("byte 48", &CSarnixLocals::SettingsByte1);
    byte("byte 49", &CSarnixLocals::LocalsByte49);
    byte("byte 50", &CSarnixLocals::LocalsByte50);
    byte("byte 51", &CSarnixLocals::LocalsByte51);
    byte("byte 54", &CSarnixLocals::LocalsByte54);
    byte("NUMCMN", &CSarnixLocals::NUMCMN);
    byte("PGCNSIZE", &CSarnixLocals::PGCNSIZE);
    byte("byte 57", &CSarnixLocals::LocalsByte57);
    byte("byte 84", &CSarnixLocals::LocalsByte84);
    byte("byte 85", &CSarnixLocals::LocalsByte85);
    byte("byte 90", &CSarnixLocals::SettingsByte2);
    byte("byte 91", &CSarnixLocals::SettingsByte3);
    byte("velocity curve", &CSarnixLocals::VelocityCurve);
    byte("octave", &CSarnixLocals::OctaveSetting);
    byte("byte 95", &CSarnixLocals::LocalsByte95);
    add("byte 58", [](CSarnixLocals& l) { l.LocalsBytes58[3] = Next7(l.LocalsBytes58[3]); });
    add("row select defaults", [](CSarnixLocals& l) { l.RowSelectDefaults[5] = Next7(l.RowSelectDefaults[5]); });
    add("pick-up", [](CSarnixLocals& l) { l.PotPickup = !l.PotPickup; });
    add("auto snapshot", [](CSarnixLocals& l) { l.AutoSnapshot = !l.AutoSnapshot; });
    add("aftertouch", [](CSarnixLocals& l) { l.AfterTouch = !l.AfterTouch; });
    // A single group page is written as none, with no page number.
    add("group pages",
        [](CSarnixLocals& l) { l.NumberOfGroupPages = static_cast<uint8_t>(l.NumberOfGroupPages % 100 + 2); });
    if (locals.NumberOfGroupPages >= 2)
        byte("group page", &CSarnixLocals::GroupPageNumber);
    // The keyboard's channel is written only when it does not follow.
    add("keyboard channel follows", [](CSarnixLocals& l) {
        l.Groups.KeyboardChannelFollowsCommon = !l.Groups.KeyboardChannelFollowsCommon;
    });
    if (!locals.Groups.KeyboardChannelFollowsCommon)
        add("keyboard channel", [](CSarnixLocals& l) {
            l.Groups.KeyboardChannel = static_cast<uint8_t>(l.Groups.KeyboardChannel % 16 + 1);
        });
    add("keyboard ports follow", [](CSarnixLocals& l) {
        l.Groups.KeyboardPortsFollowCommon = !l.Groups.KeyboardPortsFollowCommon;
    });
    add("common channel",
        [](CSarnixLocals& l) { l.Groups.CommonChannel = static_cast<uint8_t>(l.Groups.CommonChannel % 16 + 1); });
    using Port = uint8_t CTemplateGroupData::*;
    const std::pair<const char*, Port> ports[] = {
        {"keyboard MIDI port 1", &CTemplateGroupData::KeyboardMIDIPort1},
        {"keyboard MIDI port 2", &CTemplateGroupData::KeyboardMIDIPort2},
        {"keyboard USB port 1", &CTemplateGroupData::KeyboardUSBPort},
        {"keyboard USB port 2", &CTemplateGroupData::KeyboardUSBPort2},
        {"keyboard USB port 3", &CTemplateGroupData::KeyboardUSBPort3},
        {"common MIDI port 1", &CTemplateGroupData::CommonMIDIPort1},
        {"common MIDI port 2", &CTemplateGroupData::CommonMIDIPort2},
        {"common USB port 1", &CTemplateGroupData::CommonUSBPort},
        {"common USB port 2", &CTemplateGroupData::CommonUSBPort2},
        {"common USB port 3", &CTemplateGroupData::CommonUSBPort3},
    };
    for (const auto& [what, port] : ports)
        add(what, [port](CSarnixLocals& l) { l.Groups.*port = !(l.Groups.*port); });
}

void AddTemplateEdits(std::vector<Edit>& edits)
{
    auto add = [&](const std::string& what, std::function<void(CSarnixTemplate&)> set) {
        edits.push_back({what, "template: " + what, set});
    };
    add("zones", [](CSarnixTemplate& t) { t.EnableZones(!t.ZonesEnabled()); });
    add("byte 110 bit 2", [](CSarnixTemplate& t) { t.Byte110Bit2 = !t.Byte110Bit2; });
    add("byte 109", [](CSarnixTemplate& t) { t.Byte109 = Next7(t.Byte109); });
    add("pad X", [](CSarnixTemplate& t) { t.Locals.PadXType = Next7(t.Locals.PadXType); });
    add("pad Y", [](CSarnixTemplate& t) { t.Locals.PadYType = Next7(t.Locals.PadYType); });
    add("byte 153", [](CSarnixTemplate& t) { t.Byte153 = Next7(t.Byte153); });
    add("byte 154", [](CSarnixTemplate& t) { t.Byte154 = Next7(t.Byte154); });
    add("drum time", [](CSarnixTemplate& t) {
        CBaseControlState& pad = *t.GetControl(72);
        pad.SetDrumAutoOffTime((pad.GetDrumAutoOffTime() + 1) & 0x3FFF);
    });
    add("drum sync", [](CSarnixTemplate& t) {
        CBaseControlState& pad = *t.GetControl(77);
        pad.SetDrumOffSync(Next7(pad.GetDrumOffSync()));
    });
    add("byte 182", [](CSarnixTemplate& t) { t.Bytes179[3] = Next7(t.Bytes179[3]); });
    add("byte 4109", [](CSarnixTemplate& t) { t.Byte4109 = Next7(t.Byte4109); });
    add("byte 4110", [](CSarnixTemplate& t) { t.Byte4110 = Next7(t.Byte4110); });
    add("template number",
        [](CSarnixTemplate& t) { t.SetTemplateNumber(Next7(t.GetHeader().GetTemplateNumber())); });
    add("bank flag", [](CSarnixTemplate& t) { t.SetBankFlag(!t.GetHeader().GetBankFlag()); });
}

std::vector<Edit> EveryEdit(const CSarnixTemplate& templ)
{
    std::vector<Edit> edits;
    AddSettingsEdits(templ, edits);
    AddTemplateEdits(edits);
    for (int z = 0; z < 4; ++z)
        AddZoneEdits(templ, z, edits);
    for (std::size_t k = 0; k < kRecordCount; ++k)
        AddRecordEdits(templ, k, edits);
    return edits;
}

// The bytes the edit wrote whole: a name any of whose bytes changed, and
// the type-dependent bytes of a record whose type changed.
std::vector<bool> WrittenWhole(const Bytes& atLoad, const Bytes& own)
{
    std::vector<bool> whole(own.size(), false);
    auto span = [&](std::size_t from, std::size_t to) {
        if (!std::equal(own.begin() + static_cast<long>(from), own.begin() + static_cast<long>(to),
                        atLoad.begin() + static_cast<long>(from)))
            std::fill(whole.begin() + static_cast<long>(from), whole.begin() + static_cast<long>(to), true);
    };
    span(kName, kMfrName);
    span(kMfrName, kMfrNameEnd);
    for (std::size_t record = kRecords; record < kRecordsEnd; record += kRecordLength)
    {
        span(record, record + 8);
        if (own[record + kTypeByte] != atLoad[record + kTypeByte])
        {
            for (std::size_t byte : kByType)
                whole[record + byte] = true;
        }
    }
    return whole;
}

// Where a byte lies in the blocks that repeat: the same byte of every zone,
// and of every record, is one.
std::size_t PlaceOf(std::size_t i)
{
    const Block block = BlockOf(i);
    if (block.kind == Block::Zone)
        return kZones + (i - block.from);
    if (block.kind == Block::Record)
        return kRecords + (i - block.from);
    return i;
}

// Per place, the bits that some edit of a field writes otherwise: a bit no
// edit ever writes belongs to no field, and a template that did not hold it
// keeps it whatever is edited beside it.
const std::vector<uint8_t>& WrittenBits();

// What a person reads of the controls whose records differ in the two
// dumps; the channel only where it is the control's own, since no other is
// written.
std::vector<std::string> Descriptions(CSarnixTemplate& templ, const Bytes& a, const Bytes& b)
{
    std::vector<std::string> texts;
    const std::vector<int> order = templ.RecordOrder();
    for (std::size_t k = 0; k < kRecordCount; ++k)
    {
        const std::size_t from = kRecords + k * kRecordLength;
        const int id = order[k];
        if (id > CSarnixTemplate::kMaxControlID || std::equal(a.begin() + static_cast<long>(from),
                                                              a.begin() + static_cast<long>(from + kRecordLength),
                                                              b.begin() + static_cast<long>(from)))
            continue;
        const CBaseControlState& state = *templ.GetControl(id);
        const CControlDescription d = state.GetDescription();
        wxString text = d.Name + "|" + d.Type + "|" + d.Detail1 + "|" + d.Detail2 + "|" + d.High + "|" + d.Low;
        if (state.ControlType == kControlTypeMMC || state.MIDIChanGroup == kGroupOwn)
            text += "|" + d.Channel;
        texts.push_back(text.ToStdString());
    }
    return texts;
}

// A template that read a dump, with what it wrote back at once.
struct Loaded
{
    explicit Loaded(const Bytes& bytes) : dump(bytes)
    {
        int pos = 0;
        read = templ.FromSysEx(Stream(dump), &pos);
        atLoad = templ.BuildSysEx().Bytes();
    }

    const Bytes dump;
    CSarnixTemplate templ;
    bool read = false;
    Bytes atLoad;
    CSarnixTemplate reloaded;
};

// Applies the edits to the template and saves: the saved dump is a message
// that reads back as the edited template; a byte that the edits did not
// change leaves as it was read; a renamed name and the type-dependent bytes
// of a record whose type changed leave as the template writes them; and in
// every other byte, each bit the template did not hold that leaves otherwise
// than it was read had to. The edits are undone afterwards.
void ExpectSavedAsEdited(Loaded& loaded, const std::vector<const Edit*>& edits)
{
    CSarnixTemplate& templ = loaded.templ;
    const Bytes& dump = loaded.dump;
    const Bytes& atLoad = loaded.atLoad;
    for (const Edit* edit : edits)
        edit->apply(templ);
    const Bytes own = templ.BuildSysEx().Bytes();
    const Bytes saved = templ.ToSysEx().Bytes();

    ASSERT_TRUE(CSysExStream::FromRawBytes(saved).IsValid());
    int pos = 0;
    ASSERT_TRUE(loaded.reloaded.ParseSysEx(Stream(saved), &pos));
    EXPECT_EQ(loaded.reloaded.BuildSysEx().Bytes(), own) << "the saved dump reads back otherwise";
    EXPECT_EQ(Descriptions(loaded.reloaded, own, atLoad), Descriptions(templ, own, atLoad));

    const std::vector<bool> whole = WrittenWhole(atLoad, own);
    for (std::size_t i = 1; i + 1 < saved.size(); ++i)
    {
        if (whole[i])
        {
            ASSERT_EQ(saved[i], own[i]) << "byte " << i << " is not written whole";
            continue;
        }
        if (own[i] == atLoad[i])
        {
            ASSERT_EQ(saved[i], dump[i]) << "byte " << i << " was not edited";
            continue;
        }
        // A bit that belongs to no field and that the template did not hold
        // at load leaves otherwise only when it has to.
        const auto unheld = static_cast<unsigned char>((dump[i] ^ atLoad[i]) & ~WrittenBits()[PlaceOf(i)]);
        for (int bit = 0; bit < 7; ++bit)
        {
            const auto mask = static_cast<unsigned char>(1 << bit);
            if ((saved[i] ^ dump[i]) & unheld & mask)
            {
                Bytes restored = saved;
                restored[i] ^= mask;
                ASSERT_FALSE(ReadAlike(restored, saved, BlockOf(i)))
                    << "byte " << i << " (read " << int{dump[i]} << ", saved " << int{saved[i]} << ") drops bit "
                    << bit;
            }
        }
    }

    // Every field read again is every edit undone.
    pos = 0;
    ASSERT_TRUE(templ.ParseSysEx(Stream(dump), &pos));
}

const std::vector<uint8_t>& WrittenBits()
{
    static const std::vector<uint8_t> bits = [] {
        CTestHost host;
        std::vector<uint8_t> written(kLength, 0);
        Loaded loaded(SaturatedDump());
        for (const Edit& edit : EveryEdit(loaded.templ))
        {
            edit.apply(loaded.templ);
            const Bytes own = loaded.templ.BuildSysEx().Bytes();
            for (std::size_t i = 0; i < own.size(); ++i)
                written[PlaceOf(i)] |= static_cast<uint8_t>(own[i] ^ loaded.atLoad[i]);
            int pos = 0;
            loaded.templ.ParseSysEx(Stream(loaded.dump), &pos);
        }
        return written;
    }();
    return bits;
}

TEST(SarnixSave, EveryEditOfADumpWithEveryUnheldBitSet)
{
    CTestHost host;
    const Bytes& dump = SaturatedDump();
    Loaded loaded(dump);
    ASSERT_TRUE(loaded.read);
    // Unheld bits are there to lose: in both names, in a zone's channel
    // byte, the groups' keyboard channel and in every record.
    const CSysExStream& mask = loaded.templ.GetDataErrorMask();
    ASSERT_NE(mask[kName + 5], 0);
    ASSERT_NE(mask[kMfrNameEnd - 1], 0);
    ASSERT_NE(mask[kZones], 0);
    ASSERT_NE(mask[kSettings + 86], 0);
    for (std::size_t record = kRecords; record < kRecordsEnd; record += kRecordLength)
        ASSERT_NE(mask[record + 13], 0) << record;
    EXPECT_EQ(loaded.templ.ToSysEx().Bytes(), dump);

    for (const Edit& edit : EveryEdit(loaded.templ))
    {
        SCOPED_TRACE(edit.title);
        ExpectSavedAsEdited(loaded, {&edit});
        if (HasFatalFailure())
            return;
    }
    // With every edit undone, the dump leaves exactly as it was read.
    EXPECT_EQ(loaded.templ.ToSysEx().Bytes(), dump);
}

// Dumps of random bytes, each edited a few times at random places: bits
// that the template does not hold everywhere, in every combination.
TEST(SarnixSave, RandomEditsOfRandomDumps)
{
    CTestHost host;
    std::mt19937 random(20240611u);
    const Bytes factory = SarnixDumpBytes::FactoryDump();
    for (int round = 0; round < 30; ++round)
    {
        Bytes dump = factory;
        std::uniform_int_distribution<int> value(0, 0x7F);
        for (std::size_t i = 13; i + 1 < dump.size(); ++i)
            dump[i] = static_cast<unsigned char>(value(random));
        Loaded loaded(dump);
        ASSERT_TRUE(loaded.read);
        const std::vector<Edit> edits = EveryEdit(loaded.templ);
        std::uniform_int_distribution<std::size_t> pick(0, edits.size() - 1);
        std::uniform_int_distribution<int> count(1, 3);
        for (int sample = 0; sample < 25; ++sample)
        {
            // Each of another part, so that every edit fits the part as
            // it was read.
            std::vector<const Edit*> chosen;
            std::string titles = "round " + std::to_string(round);
            for (int n = count(random); n > 0; --n)
            {
                const Edit* edit = &edits[pick(random)];
                if (std::any_of(chosen.begin(), chosen.end(), [&](const Edit* e) { return e->part == edit->part; }))
                    continue;
                chosen.push_back(edit);
                titles += ", " + edit->title;
            }
            SCOPED_TRACE(titles);
            ExpectSavedAsEdited(loaded, chosen);
            if (HasFatalFailure())
                return;
        }
        EXPECT_EQ(loaded.templ.ToSysEx().Bytes(), dump);
    }
}

// A start or end byte where no message may hold one: the template reads it
// as the byte it writes there, still reports it as a data error, and what it
// saves and sends is a message that reads back as the template.
TEST(SarnixSave, AStartOrEndByteInsideTheDumpLeavesAsTheTemplateReadsIt)
{
    CTestHost host;
    const Bytes base = VariedDump();
    // Every byte outside the records, and every byte of three of them.
    std::vector<std::size_t> offsets;
    for (std::size_t i = 1; i < kRecords; ++i)
        offsets.push_back(i);
    for (std::size_t k : {std::size_t{0}, std::size_t{45}, kRecordCount - 1})
    {
        for (std::size_t i = 0; i < kRecordLength; ++i)
            offsets.push_back(kRecords + k * kRecordLength + i);
    }
    offsets.push_back(kLength - 3);
    offsets.push_back(kLength - 2);

    CSarnixTemplate templ;
    CSarnixTemplate reloaded;
    for (const std::size_t i : offsets)
    {
        for (const unsigned char stray : {CSysExStream::kStart, CSysExStream::kEnd})
        {
            Bytes dump = base;
            dump[i] = stray;
            int pos = 0;
            if (!templ.FromSysEx(Stream(dump), &pos))
            {
                // Only the header's fixed bytes refuse it.
                EXPECT_LE(i, 6u);
                continue;
            }
            EXPECT_NE(templ.GetDataErrorMask()[i], 0) << i;
            const CSysExStream saved = templ.ToSysEx();
            ASSERT_TRUE(saved.IsValid()) << "byte " << i << " " << int{stray};
            pos = 0;
            ASSERT_TRUE(reloaded.ParseSysEx(saved, &pos));
            EXPECT_EQ(reloaded.BuildSysEx(), templ.BuildSysEx()) << "byte " << i << " " << int{stray};
        }
    }

    // A stray start byte in the name reads as a blank.
    Bytes dump = SarnixDumpBytes::FactoryDump();
    dump[kName] = CSysExStream::kStart;
    int pos = 0;
    ASSERT_TRUE(templ.FromSysEx(Stream(dump), &pos));
    EXPECT_EQ(templ.ToSysEx().Bytes(), DumpEdits::WithByte(dump, kName, ' '));
}

// The reader does not look at the final byte; the message saved ends with
// F7 whatever it was.
TEST(SarnixSave, TheSavedMessageEndsWithF7WhateverWasRead)
{
    CTestHost host;
    const Bytes factory = SarnixDumpBytes::FactoryDump();
    CSarnixTemplate templ;
    int pos = 0;
    ASSERT_TRUE(templ.FromSysEx(Stream(DumpEdits::WithByte(factory, kLength - 1, 0x12)), &pos));
    EXPECT_EQ(templ.ToSysEx().Bytes(), factory);
}

// ---- Bytes that fields share ----------------------------------------------

// A block with fields that share a byte, read, written and laid out by its
// own codec, with the bytes around the byte under test.
struct SharedBytesBlock
{
    std::string Name;
    std::function<CBlockTemplate::Codec()> Codec;
    Bytes Around;
};

template <class Block>
CBlockTemplate::Codec BlockCodec()
{
    auto block = std::make_shared<Block>();
    return {Block::kLength, [block](const CSysExStream& data, int* pos) { block->FromSysEx(data, pos); },
            [block](CSysExStream& out) { block->AppendTo(out); }, &Block::ByteLayout};
}

CBlockTemplate::Codec RecordCodec()
{
    // Each record is read into a reset state, as the template reads it.
    auto state = std::make_shared<CBaseControlState>();
    return {static_cast<int>(kRecordLength),
            [state](const CSysExStream& data, int* pos) {
                state->Reset();
                SarnixControlFromSysEx(*state, data, pos);
            },
            [state](CSysExStream& out) { SarnixControlToSysEx(*state, out); }, &SarnixControlByteLayout};
}

std::vector<SharedBytesBlock> SharedBytesBlocks()
{
    const Bytes factory = SarnixDumpBytes::FactoryDump();
    std::vector<SharedBytesBlock> blocks = {
        {"settings", BlockCodec<CSarnixLocals>, Slice(factory, kSettings, kSettings + kSettingsLength)},
        {"zone", BlockCodec<CSarnixKeyboardZone>, Slice(factory, kZones, kZones + kZoneLength)},
    };
    // What a record's bytes mean follows its type, and its reader tells
    // apart only an MMC control, a note and any other type.
    for (const int type : {kControlTypeCC, kControlTypeMMC, kControlTypeNoteOnOff})
    {
        blocks.push_back({"record of type " + std::to_string(type), RecordCodec,
                          SarnixDumpBytes::ResetRecord("Shared", static_cast<unsigned char>(type))});
    }
    return blocks;
}

// Wherever fields share a byte, the byte read with any value and edited to
// any other that the template can hold is saved as a byte that reads back
// as edited: a bit kept from the read never brings back a field that the
// template does not write as it stood (a keyboard channel that followed
// the common group, a channel of a zone or a control that came from a
// group).
TEST(SarnixSave, EverySharedByteReadAsAnyValueAndEditedToAnyOtherReadsBackAsEdited)
{
    CTestHost host;
    for (const SharedBytesBlock& block : SharedBytesBlocks())
    {
        const CBlockTemplate::Codec codec = block.Codec();
        const auto dumpWith = [&](std::size_t i, int value) {
            return CBlockTemplate::Dump(DumpEdits::WithByte(block.Around, i, static_cast<unsigned char>(value)));
        };
        int checked = 0;
        for (int byte = 0; byte < codec.Length; ++byte)
        {
            const CDumpByteLayout layout = codec.Layout(byte);
            if (layout.Fields.size() < 2 && !layout.ReadsAlike)
                continue;
            ++checked;
            const auto i = static_cast<std::size_t>(byte);
            // What the template writes after reading each value of the
            // byte (the rest of the block reads the same whatever it is),
            // and one value for each way of writing the block: a save
            // depends only on what the template writes.
            std::vector<CSysExStream> written;
            std::vector<int> ways;
            CBlockTemplate reader(block.Codec());
            for (int value = 0; value < 0x80; ++value)
            {
                int pos = 0;
                ASSERT_TRUE(reader.ParseSysEx(dumpWith(i, value), &pos));
                written.push_back(reader.BuildSysEx());
                if (std::find(written.begin(), written.end() - 1, written.back()) == written.end() - 1)
                    ways.push_back(value);
            }
            for (int read = 0; read < 0x80; ++read)
            {
                CBlockTemplate loaded(block.Codec());
                int pos = 0;
                ASSERT_TRUE(loaded.FromSysEx(dumpWith(i, read), &pos));
                // Without bits left unheld, a save writes what the template
                // writes.
                if (!loaded.GetDataErrorMask().HasNonZeroByte())
                    continue;
                for (const int edited : ways)
                {
                    // The fields as a byte of that value gives them.
                    pos = 0;
                    loaded.ParseSysEx(dumpWith(i, edited), &pos);
                    const int saved = loaded.ToSysEx()[i + 1];
                    ASSERT_TRUE(written[static_cast<std::size_t>(saved)] == written[static_cast<std::size_t>(edited)])
                        << block.Name << ": byte " << byte << " read as " << read << " and edited to " << edited
                        << " is saved as " << saved;
                }
            }
        }
        EXPECT_GT(checked, 0) << block.Name;
    }
}

// The keyboard channel as the port groups dialog leaves it after its
// "as common" box is unticked, in a template read with the channel
// following the common group and channel bits left over: saved with the
// channel set, whatever bits were left over; bits 5 and 6, which nothing
// reads, stay as read.
TEST(SarnixSave, AKeyboardChannelThatNoLongerFollowsIsSavedAsSet)
{
    CTestHost host;
    constexpr std::size_t kKeyboardChannel = kSettings + 86;
    const struct
    {
        unsigned char Read;
        int Channel;
        unsigned char Saved;
    } cases[] = {
        {0x16, 1, 0x00}, {0x12, 1, 0x00}, {0x1F, 1, 0x00}, {0x10, 1, 0x00},
        {0x16, 16, 0x0F}, {0x1F, 3, 0x02}, {0x76, 1, 0x60}, {0x5A, 5, 0x44},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "read " << std::hex << int{c.Read} << std::dec << ", channel " << c.Channel);
        const Bytes dump = DumpEdits::WithByte(SarnixDumpBytes::FactoryDump(), kKeyboardChannel, c.Read);
        CSarnixTemplate templ;
        int pos = 0;
        ASSERT_TRUE(templ.FromSysEx(Stream(dump), &pos));
        ASSERT_TRUE(templ.GetGroups()->KeyboardChannelFollowsCommon);
        CTemplateGroupData groups = *templ.GetGroups();
        groups.KeyboardChannelFollowsCommon = 0;
        groups.KeyboardChannel = static_cast<uint8_t>(c.Channel);
        templ.Submit(std::make_unique<CSetTemplateGroupsCommand>(*templ.GetGroups(), groups));

        const Bytes saved = templ.ToSysEx().Bytes();
        EXPECT_EQ(int{saved[kKeyboardChannel]}, int{c.Saved});
        CSarnixTemplate reopened;
        pos = 0;
        ASSERT_TRUE(reopened.FromSysEx(Stream(saved), &pos));
        EXPECT_FALSE(reopened.GetGroups()->KeyboardChannelFollowsCommon);
        EXPECT_EQ(reopened.GetGroups()->GetKeyboardChannel(), c.Channel);
    }
}

// Without group pages (a count below 2) the page number is not written:
// what the byte holds then is not read either, so a page number left there
// never comes back as the page a template without pages shows, and the
// page set with the pages is saved as set.
TEST(SarnixSave, AGroupPageIsReadOnlyWhereTheTemplateHasGroupPages)
{
    CTestHost host;
    constexpr std::size_t kPages = kSettings + 52;
    constexpr std::size_t kPage = kSettings + 53;
    const struct
    {
        unsigned char ReadPages, ReadPage;
        int Pages, Page;
        unsigned char SavedPages, SavedPage;
        int ShownPage;
    } cases[] = {
        // Edited as the settings dialog leaves them.
        {0x00, 0x7F, 1, 1, 0x00, 0x7F, 1}, {0x01, 0x05, 1, 1, 0x01, 0x05, 1}, {0x00, 0x7F, 3, 2, 0x03, 0x02, 2},
        {0x00, 0x7F, 2, 1, 0x02, 0x01, 1}, {0x04, 0x03, 1, 1, 0x00, 0x00, 1}, {0x04, 0x03, 4, 3, 0x04, 0x03, 3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "read " << int{c.ReadPages} << "/" << int{c.ReadPage} << ", set " << c.Pages
                                        << "/" << c.Page);
        Bytes dump = SarnixDumpBytes::FactoryDump();
        dump[kPages] = c.ReadPages;
        dump[kPage] = c.ReadPage;
        CSarnixTemplate templ;
        int pos = 0;
        ASSERT_TRUE(templ.FromSysEx(Stream(dump), &pos));
        EXPECT_EQ(templ.Locals.GroupPageNumber, c.ReadPages >= 2 ? c.ReadPage : 1);
        templ.Locals.NumberOfGroupPages = static_cast<uint8_t>(c.Pages);
        templ.Locals.GroupPageNumber = static_cast<uint8_t>(c.Page);

        const Bytes saved = templ.ToSysEx().Bytes();
        EXPECT_EQ(int{saved[kPages]}, int{c.SavedPages});
        EXPECT_EQ(int{saved[kPage]}, int{c.SavedPage});
        CSarnixTemplate reopened;
        pos = 0;
        ASSERT_TRUE(reopened.FromSysEx(Stream(saved), &pos));
        EXPECT_EQ(reopened.Locals.GroupPageNumber, c.ShownPage);
    }
}
} // namespace
