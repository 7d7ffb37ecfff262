#pragma once

class CBaseControlState;
class CSysExStream;

// One control as the Mirozan's dump stores it: a 30-byte record, the
// Pavrek's without the SysEx message. Aftertouch has the type code 11
// there, which elsewhere is Drum Note.
constexpr int kMirozanControlRecordLength = 30;

// Reads the record at *pos into the state and advances *pos; false, with
// nothing read, when fewer than 30 bytes remain. Values are stored as read,
// without validation.
bool MirozanControlFromSysEx(CBaseControlState& state, bool potKind, const CSysExStream& data, int* pos);
// Appends the state's record.
void MirozanControlToSysEx(const CBaseControlState& state, bool potKind, CSysExStream& out);
