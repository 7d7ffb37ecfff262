#pragma once

class CBaseControlState;
class CSysExStream;

// One control as the Pavrek's dump stores it: a 52-byte record. Pot-kind
// and button-kind records differ in the values they write and in the
// button action and step count.
constexpr int kPavrekControlRecordLength = 52;

// Reads the record at *pos into the state and advances *pos; false, with
// nothing read, when fewer than 52 bytes remain. Values are stored as read,
// without validation.
bool PavrekControlFromSysEx(CBaseControlState& state, bool potKind, const CSysExStream& data, int* pos);
// Appends the state's record.
void PavrekControlToSysEx(const CBaseControlState& state, bool potKind, CSysExStream& out);

// Bytes 17 to 25 of the record, which the Mirozan's record shares: the low
// and high values, the port and action byte, the send flags, the display
// format, the controller numbers, the channel and the snapshot value (or
// the MMC command and device). Read them after the type.
constexpr int kPavrekControlValuesLength = 9;
void ReadPavrekControlValues(CBaseControlState& state, bool potKind, const unsigned char* bytes);
void AppendPavrekControlValues(const CBaseControlState& state, bool potKind, CSysExStream& out);
