#pragma once

#include "Common/model/OSVersion.h"
#include "Common/model/SysExMetaStream.h"

// A device operating-system image: the System Exclusive messages of one
// file, sent one after another to update the device. Byte 7 of each message
// marks it as the first (7F), a middle (7E) or the last (7D) message; bytes
// 9 and 10 of the first message hold the version.
class CDeviceOS : public CSysExMetaStream
{
public:
    static constexpr unsigned char kFirstMarker = 0x7F;
    static constexpr unsigned char kMiddleMarker = 0x7E;
    static constexpr unsigned char kLastMarker = 0x7D;

    // At least two messages, marked first, middle ..., last.
    bool IsValid() const override;
    // 0.0.00 when the first message is too short to hold the version
    // (HasVersion tells).
    virtual COSVersion GetVersion() const;
    bool HasVersion() const;
};
