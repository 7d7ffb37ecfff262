#pragma once

#include "Common/model/DumpByteLayout.h"

class CBaseControlState;
class CSysExStream;

// One control as the Tessel's dump stores it: a 41-byte record.
constexpr int kSarnixControlRecordLength = 41;

// Reads the record at *pos into the state and advances *pos; false, with
// nothing read, when fewer than 41 bytes remain. Values are stored as read,
// without validation; a field that the record of its type does not hold
// (an MMC control's low value and action, another type's MMC command) gets
// a new control's value, whatever the state held.
bool SarnixControlFromSysEx(CBaseControlState& state, const CSysExStream& data, int* pos);
// Appends the state's record.
void SarnixControlToSysEx(const CBaseControlState& state, CSysExStream& out);
// Both states give the same record, but for the bytes that tell nothing about
// what the control sends (the snapshot value, the raw bytes and flag), and
// are named after the same plug-in parameter, if any.
bool SarnixControlsAlike(const CBaseControlState& a, const CBaseControlState& b);
// How the record writes its byte, offsets within the record.
CDumpByteLayout SarnixControlByteLayout(int byte);
