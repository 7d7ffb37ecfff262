#pragma once

#include <cstdint>

class CBaseControlState;
class CSysExControlData;
class CSysExStream;

// One control as the Kalvo's dump stores it: a 44-byte record. Pot-kind
// and button-kind records differ in how they carry the button action.
constexpr int kKalvoControlRecordLength = 44;

// Reads the record at *pos into the state and advances *pos; false, with
// nothing read, when fewer than 44 bytes remain. Values are stored as read,
// without validation.
bool KalvoControlFromSysEx(CBaseControlState& state, bool potKind, const CSysExStream& data, int* pos);
// Appends the state's record.
void KalvoControlToSysEx(const CBaseControlState& state, bool potKind, CSysExStream& out);

// The parts of the record that the later models' records share.

// The 16-byte name field: written padded with blanks, read without its
// trailing white space.
void AppendKalvoRecordName(const CBaseControlState& state, CSysExStream& out);
void ReadKalvoRecordName(CBaseControlState& state, const unsigned char* bytes);
// The type byte: 7, the other code of Note On/Off, is read as 6.
void ReadKalvoRecordType(CBaseControlState& state, uint8_t byte);
// The port and action byte.
uint8_t KalvoPortActionByte(const CBaseControlState& state, bool potKind);
void ReadKalvoPortActionByte(CBaseControlState& state, uint8_t byte, bool potKind);
// The send flags byte; read it after the low and high values, which set
// InvertData as well.
uint8_t KalvoSendFlagsByte(const CBaseControlState& state, bool potKind);
void ReadKalvoSendFlagsByte(CBaseControlState& state, uint8_t byte, bool potKind);
// The channel byte of a control other than MMC: the upper four bits kept
// as read, the channel in the lower four.
uint8_t KalvoChannelByte(const CBaseControlState& state);
void ReadKalvoChannelByte(CBaseControlState& state, uint8_t byte);
// A SysEx message as 21 bytes: byte 0, the length, the value position and
// the 18 stored message bytes.
CSysExControlData ReadKalvoSysExData(const unsigned char* bytes);
void AppendKalvoSysExData(const CSysExControlData& data, CSysExStream& out);
