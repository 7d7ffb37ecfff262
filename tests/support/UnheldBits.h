#pragma once

#include "Common/formats/SarnixControlRecord.h"
#include "Common/formats/SarnixKeyboardZone.h"
#include "Common/formats/SarnixLocals.h"
#include "Common/formats/SarnixTemplate.h"
#include "tests/support/SarnixDumpBytes.h"
#include "tests/support/SysExBytes.h"
#include "tests/support/TestHost.h"

#include <cstddef>
#include <vector>

// A Tessel dump that sets every bit its reader does not hold, over controls
// of every type at every record position, zones of every channel group and
// names with a NUL inside: what saving must carry through edits, and undo
// give back.
namespace UnheldBits
{
using SarnixDumpBytes::Bytes;
using SarnixDumpBytes::kRecordLength;
using SarnixDumpBytes::kRecords;
using SarnixDumpBytes::kSettings;
using SarnixDumpBytes::kZones;

constexpr std::size_t kLength = SarnixDumpBytes::kLength;
constexpr std::size_t kSettingsLength = 96;
constexpr std::size_t kZoneLength = 10;
constexpr std::size_t kZonesEnd = kZones + 4 * kZoneLength;
constexpr std::size_t kRecordCount = 90;
constexpr std::size_t kRecordsEnd = kRecords + kRecordCount * kRecordLength;
// The two names of the settings block.
constexpr std::size_t kName = kSettings;
constexpr std::size_t kMfrName = kSettings + 35;
constexpr std::size_t kMfrNameEnd = kMfrName + 13;
// The bytes of a control record whose meaning follows its type (byte 8).
constexpr std::size_t kTypeByte = 8;
constexpr std::size_t kByType[] = {9, 10, 11, 12, 13, 15, 17, 19};

inline CSysExStream Stream(const Bytes& bytes)
{
    return CSysExStream(std::span<const unsigned char>(bytes));
}

inline Bytes Slice(const Bytes& bytes, std::size_t from, std::size_t to)
{
    return SysExBytes::Slice(bytes, from, to - from);
}

// The part of the dump that its reader reads on its own: the settings
// block, a zone or a control record; the template's own bytes are read with
// the whole dump.
struct Block
{
    enum Kind
    {
        Settings,
        Zone,
        Record,
        Whole
    } kind;
    std::size_t from;
    std::size_t to;
};

inline Block BlockOf(std::size_t i)
{
    if (i >= kSettings && i < kSettings + kSettingsLength)
        return {Block::Settings, kSettings, kSettings + kSettingsLength};
    if (i >= kZones && i < kZonesEnd)
    {
        const std::size_t from = kZones + (i - kZones) / kZoneLength * kZoneLength;
        return {Block::Zone, from, from + kZoneLength};
    }
    if (i >= kRecords && i < kRecordsEnd)
    {
        const std::size_t from = kRecords + (i - kRecords) / kRecordLength * kRecordLength;
        return {Block::Record, from, from + kRecordLength};
    }
    return {Block::Whole, 0, kLength};
}

inline CBaseControlState ReadRecord(const Bytes& dump, const Block& block)
{
    CBaseControlState state;
    int pos = 0;
    SarnixControlFromSysEx(state, Stream(Slice(dump, block.from, block.to)), &pos);
    return state;
}

inline CSarnixKeyboardZone ReadZone(const Bytes& dump, const Block& block)
{
    CSarnixKeyboardZone zone;
    int pos = 0;
    zone.FromSysEx(Stream(Slice(dump, block.from, block.to)), &pos);
    return zone;
}

inline CSarnixLocals ReadSettings(const Bytes& dump, const Block& block)
{
    CSarnixLocals locals;
    int pos = 0;
    locals.FromSysEx(Stream(Slice(dump, block.from, block.to)), &pos);
    return locals;
}

// What the reader makes of a block, written back; empty when the dump is
// refused.
inline Bytes WrittenBack(const Bytes& dump, const Block& block)
{
    CSysExStream out;
    switch (block.kind)
    {
    case Block::Settings:
        ReadSettings(dump, block).AppendTo(out);
        break;
    case Block::Zone:
        ReadZone(dump, block).AppendTo(out);
        break;
    case Block::Record:
        SarnixControlToSysEx(ReadRecord(dump, block), out);
        break;
    case Block::Whole:
    {
        CSarnixTemplate templ;
        int pos = 0;
        if (!templ.ParseSysEx(Stream(dump), &pos))
            return {};
        return templ.BuildSysEx().Bytes();
    }
    }
    return out.Bytes();
}

// The block of both dumps reads as the same fields, those the template holds
// without writing them included.
inline bool ReadAlike(const Bytes& a, const Bytes& b, const Block& block)
{
    switch (block.kind)
    {
    case Block::Settings:
    {
        const CSarnixLocals la = ReadSettings(a, block);
        const CSarnixLocals lb = ReadSettings(b, block);
        return WrittenBack(a, block) == WrittenBack(b, block) && la.Groups == lb.Groups &&
               la.NumberOfGroupPages == lb.NumberOfGroupPages && la.GroupPageNumber == lb.GroupPageNumber;
    }
    case Block::Zone:
        return ReadZone(a, block) == ReadZone(b, block);
    case Block::Record:
    {
        const CBaseControlState sa = ReadRecord(a, block);
        const CBaseControlState sb = ReadRecord(b, block);
        return sa == sb && sa.SnapshotValue == sb.SnapshotValue && sa.RawRecordBytes == sb.RawRecordBytes &&
               sa.RawChannelFlag == sb.RawChannelFlag;
    }
    case Block::Whole:
        return WrittenBack(a, block) == WrittenBack(b, block);
    }
    return false;
}

// Sets, byte by byte, every bit that the reader does not hold given the bits
// already there: the template writes the dump back without it.
inline Bytes WithEveryUnheldBitSet(Bytes dump)
{
    for (std::size_t i = 1; i + 1 < dump.size(); ++i)
    {
        const Block block = BlockOf(i);
        const Bytes before = WrittenBack(dump, block);
        for (int bit = 0; bit < 7; ++bit)
        {
            const auto mask = static_cast<unsigned char>(1 << bit);
            if (dump[i] & mask)
                continue;
            dump[i] |= mask;
            if (WrittenBack(dump, block) != before)
                dump[i] &= static_cast<unsigned char>(~mask);
        }
    }
    return dump;
}

// A dump of every kind of control at every record position, zones of every
// channel group, and names with a NUL inside, so that the text after it is
// not held.
inline Bytes VariedDump()
{
    CTestHost host;
    CSarnixTemplate templ;
    templ.SetName("Varied Template");
    templ.GetLocals()->SetMfrName("Some Maker");
    CSarnixGroups& groups = templ.Locals.Groups;
    groups.KeyboardChannel = 5;
    groups.CommonChannel = 9;
    groups.KeyboardPortsFollowCommon = 1;
    templ.Locals.NumberOfGroupPages = 1;
    templ.Locals.GroupPageNumber = 0;
    for (int z = 0; z < 4; ++z)
    {
        CKeyboardZone& zone = *templ.GetKeyboardZone(z);
        zone.ChannelGroup = z == 1 ? kGroupCommon : z == 2 ? kGroupKeyboard : kGroupOwn;
        zone.Channel = z == 0 ? 5 : 0;
        zone.PortGroup = z % 3;
        zone.EnableUSBPort = z != 1;
        zone.LowNote = 10 * z;
        zone.HighNote = 100 + z;
    }
    const std::vector<int> order = templ.RecordOrder();
    for (std::size_t k = 0; k < order.size(); ++k)
    {
        CBaseControlState& state = templ.Controls[static_cast<std::size_t>(order[k])];
        const int n = static_cast<int>(k);
        const auto type = static_cast<eMIDIControlType>(n % 13);
        state.SetControlType(type, false);
        state.SetName(wxString::Format("C%d", n));
        state.SetOffValue(n % 40, false);
        state.SetOnValue(60 + n % 60, false);
        state.SetMIDIControllerLSBNum(static_cast<uint8_t>(n));
        state.SetMIDIControllerMSBNum(static_cast<uint8_t>(127 - n));
        state.SetMIDIChanGroup(n % 5 == 1 ? kGroupCommon : n % 5 == 2 ? kGroupKeyboard : kGroupOwn);
        state.SetMIDIPortGroup(static_cast<eMIDIGroup>(n % 3));
        state.SetMIDIChannelOrMMCDeviceNum(type == kControlTypeMMC ? 17 + n : n % 16 + 1);
        state.SetMMCControlType(static_cast<eMMCControl>(n % 13 + 1));
        state.Action = type == kControlTypeMMC ? kButtonActionNormal : static_cast<eButtonAction>(n % 4);
        state.SetSnapshotValue(state.GetOffValue());
        CSysExControlData sysEx;
        sysEx.ValuePosition = static_cast<uint8_t>(n % 3 == 0 ? 0 : 3);
        sysEx.SysExByte0 = static_cast<uint8_t>(n % 2);
        sysEx.Length = static_cast<uint8_t>(n % 12 + 1);
        sysEx.Data[0] = static_cast<uint8_t>(n);
        state.SetSysExData(sysEx);
    }
    Bytes dump = templ.BuildSysEx().Bytes();
    dump[kName + 2] = 0x00;
    dump[kMfrName + 4] = 0x00;
    for (std::size_t k = 0; k < order.size(); k += 3)
        dump[kRecords + k * kRecordLength + 1] = 0x00;
    // The second note type, which reads as the first.
    for (std::size_t k = 6; k < order.size(); k += 26)
        dump[kRecords + k * kRecordLength + kTypeByte] = kControlTypeNoteOnOffAlt;
    return dump;
}

inline const Bytes& SaturatedDump()
{
    static const Bytes dump = [] {
        CTestHost host;
        return WithEveryUnheldBitSet(VariedDump());
    }();
    return dump;
}
} // namespace UnheldBits
