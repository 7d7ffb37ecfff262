#pragma once

#include "Common/model/ControlTypes.h"

class CBaseControlState;
class CSysExStream;

// One control as the Quenlo's dump stores it: a 26-byte record. Byte 4
// holds the pick-up of a pot-kind control and the action of a button-kind
// one, so both directions need the kind of the record's control.
constexpr int kQuenloControlRecordLength = 26;

// The device's type codes: 04 MMC, 05 Note On/Off, 06 Program Change and
// 07 Pitch Bend; every other code is the type number itself.
eMIDIControlType QuenloTypeFromCode(unsigned char code);
unsigned char QuenloCodeFromType(eMIDIControlType type);

// Reads the record at *pos into the state and advances *pos; false, with
// nothing read, when fewer than 26 bytes remain. Values are stored as read,
// without validation; what the record does not carry is left as it is.
bool QuenloControlFromSysEx(CBaseControlState& state, const CSysExStream& data, int* pos, bool potKind);
// Appends the state's record.
void QuenloControlToSysEx(const CBaseControlState& state, CSysExStream& out, bool potKind);
