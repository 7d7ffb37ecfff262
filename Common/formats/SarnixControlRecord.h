#pragma once

#include <cstdint>
#include <span>

class CBaseControlState;
class CSysExStream;

// One control as the Tessel's dump stores it: a 41-byte record.
constexpr int kSarnixControlRecordLength = 41;

// Reads the record at *pos into the state and advances *pos; false, with
// nothing read, when fewer than 41 bytes remain. Values are stored as read,
// without validation.
bool SarnixControlFromSysEx(CBaseControlState& state, const CSysExStream& data, int* pos);
// Appends the state's record.
void SarnixControlToSysEx(const CBaseControlState& state, CSysExStream& out);
// The fields that share a byte of the record, as masks of their bits.
std::span<const uint8_t> SarnixControlFieldsOfByte(int byte);
