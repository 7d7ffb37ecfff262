#pragma once

#include <wx/string.h>

#include <array>
#include <cstdint>

// The short System Exclusive message of a SysEx-type control, as the dump
// stores it: byte 0, the length (message bytes + 1), the 1-based position
// of the value byte (0 = none) and up to 18 message bytes, the value byte
// written 7F.
//
// Only the first WorkingLength() message bytes (the product's
// GetMaxSysExControlLength) take part in the text form, the check and the
// comparison; all 18 are kept and copied, so that bytes a reader stored
// beyond them are written back unchanged.
class CSysExControlData
{
public:
    static constexpr int kMaxDataBytes = 18;

    // The product's working length, never more than the bytes there are.
    static int WorkingLength();

    // Equal when bytes 0 to 2 and the working message bytes are.
    bool operator==(const CSysExControlData& other) const;

    uint8_t SysExByte0 = 0;
    uint8_t Length = 1;
    uint8_t ValuePosition = 0;
    std::array<uint8_t, kMaxDataBytes> Data{};
};

static_assert(sizeof(CSysExControlData) == 21);

// Fills data from its text form ("F0 43 DV 10", any case, blanks between
// the pairs, "DV" marking the value byte). status receives the message the
// SysEx panel shows; false when the text or the result is refused. On a
// refused text data may be partly filled.
bool ParseSysExControlData(CSysExControlData& data, const wxString& text, wxString* status);

// Checks a message: its length, the value position and that every working
// byte is below 80.
bool ValidateSysExControlData(const CSysExControlData& data, wxString* status);

// The text form, each entry followed by one blank; the parser's inverse.
wxString FormatSysExControlData(const CSysExControlData& data);
