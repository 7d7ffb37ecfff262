#pragma once

#include <wx/string.h>

// The enumerations of the control model. Each is stored as a 32-bit signed
// integer and may hold values without a name (read from a file as they
// stand), so every switch over them needs its default.

// The kind of message a control sends.
enum eMIDIControlType : int
{
    kControlTypeDisabled = 0,
    kControlTypeCC = 1,
    kControlTypeNRPN = 2,
    kControlTypeRPN = 3,
    kControlTypeSysEx = 4,
    kControlTypeMMC = 5,
    kControlTypeNoteOnOff = 6,
    kControlTypeNoteOnOffAlt = 7, // the current device format reads it as 6
    kControlTypeBankSelect = 8,
    kControlTypeProgramChange = 9,
    kControlTypePitchBend = 10,
    kControlTypeDrumNote = 11,
    kControlTypeAftertouch = 12,
};

// Where a control's or a zone's port set or channel comes from.
enum eMIDIGroup : int
{
    kGroupOwn = 0,
    kGroupCommon = 1,
    kGroupKeyboard = 2,
};

// A MIDI Machine Control command; the value is the command byte.
enum eMMCControl : int
{
    kMMCStop = 1,
    kMMCPlay = 2,
    kMMCDeferredPlay = 3,
    kMMCForward = 4,
    kMMCRewind = 5,
    kMMCRecord = 6,
    kMMCRecordExit = 7,
    kMMCRecordPause = 8,
    kMMCPause = 9,
    kMMCEject = 10,
    kMMCChase = 11,
    kMMCErrorReset = 12,
    kMMCReset = 13,
};

// How the device shows a control's value. 4, 5, 8, 15 and 16 have no name
// but are kept as read.
enum eDisplayFormat : int
{
    kDisplayFormat0To127 = 0,
    kDisplayFormatMinus64To63 = 1,
    kDisplayFormatMMC = 2, // MMC controls only
    kDisplayFormatOnOff = 3,
    kDisplayFormatRel1 = 6,
    kDisplayFormatRel2 = 7,
    kDisplayFormat14Bit = 9,
    kDisplayFormatAPot = 17,
};

// Pot pick-up.
enum eCatchupType : int
{
    kCatchupOff = 0,
    kCatchupOn = 1,
    kCatchupDefault = 2,
};

enum eButtonAction : int
{
    kButtonActionNormal = 0,
    kButtonActionMomentary = 1,
    kButtonActionToggle = 2,
    kButtonActionStep = 3, // steps through the values by MultiStep
};

// The texts the user sees; "Unknown!" for a value without a name.
wxString GetControlTypeName(eMIDIControlType type);
wxString GetMMCCommandName(eMMCControl command);

// "C3" for note 60, "C-2" for 0, "G8" for 127.
wxString GetNoteName(int note);
