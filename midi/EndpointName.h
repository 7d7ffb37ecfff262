#pragma once

#include "midi/Service.h"

#include <string>

namespace MIDI
{
// The display name of a source or destination: "Device: Port" with
// withDevice, the device name alone without it, the port's own name when it
// has no device. useDeviceName picks the device's name over its model.
// The result is ASCII (other characters become blanks) and at most 511
// characters long.
std::string GetEndpointName(const Endpoint& endpoint, bool useDeviceName, bool withDevice);

// UTF-8 text as ASCII: every character without an ASCII form, and every
// byte that is not valid UTF-8, becomes one blank.
std::string ToAsciiText(const std::string& utf8);
} // namespace MIDI
