#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The two port-and-channel groups that controls and zones can refer to:
// the keyboard group and the common group, 14 bytes in this order. The
// keyboard group can follow the common group for its channel, its ports,
// or both.
class CTemplateGroupData
{
public:
    static constexpr std::size_t kSize = 14;

    // The default of every byte.
    void SetDefaults() { *this = CTemplateGroupData(); }

    // The keyboard's effective channel and ports: the common group's where
    // the keyboard follows it.
    uint8_t GetKeyboardChannel() const;
    uint8_t GetKeyboardMIDIPort1() const;
    uint8_t GetKeyboardMIDIPort2() const;
    uint8_t GetKeyboardUSBPort() const;
    uint8_t GetKeyboardUSBPort2() const;
    uint8_t GetKeyboardUSBPort3() const;

    // The 14 bytes in record order, and back.
    std::array<uint8_t, kSize> ToBytes() const;
    void FromBytes(const std::array<uint8_t, kSize>& bytes);

    bool operator==(const CTemplateGroupData&) const = default;

    uint8_t KeyboardChannel = 1; // 1..16
    uint8_t KeyboardMIDIPort1 = 1;
    uint8_t KeyboardMIDIPort2 = 1;
    uint8_t KeyboardUSBPort = 1;
    uint8_t KeyboardUSBPort2 = 0;
    uint8_t KeyboardUSBPort3 = 0;
    uint8_t CommonChannel = 1; // 1..16
    uint8_t CommonMIDIPort1 = 1;
    uint8_t CommonMIDIPort2 = 1;
    uint8_t CommonUSBPort = 1;
    uint8_t CommonUSBPort2 = 0;
    uint8_t CommonUSBPort3 = 0;
    uint8_t KeyboardChannelFollowsCommon = 0;
    uint8_t KeyboardPortsFollowCommon = 0;
};

static_assert(sizeof(CTemplateGroupData) == CTemplateGroupData::kSize);
