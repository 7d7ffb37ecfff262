#pragma once

#include "Common/app/PanelKinds.h"

// Where the Tessel's controls, transfer lights, zones switch, keyboard and
// zone texts stand on the background picture. The panel places its buttons
// by this table and the picture generator draws the controls' wells by it,
// so the frames always sit on what is drawn. Needs no window.
namespace TesselLayout
{
constexpr int kRowLength = 8;
constexpr int kRowPitch = 54;  // pixels between neighbours in a row
// The six LCD text boxes show one line of up to this many characters.
constexpr int kTextFieldLength = 8;
// The other controls' labels cut names to this many characters.
constexpr int kDisplayNameLength = 8;

// kRowLength controls with consecutive IDs, kRowPitch apart. Control n
// (from 1) of a row of buttons or knobs is named "<stem> n"; slider and
// pad rows name their controls themselves.
struct SRow
{
    int FirstID;
    ePanelKind Kind;
    SPanelPoint Position;  // of the first control
    const char* Stem;
};

// Where the labels of a row's controls start, by the row's kind.
constexpr SPanelPoint RowLabelOffset(int kind)
{
    switch (kind)
    {
    case kPanelKindButton:
        return {7, 3};
    case kPanelKindKnob:
        return {8, 3};
    case kPanelKindSlider:
        return {8, 6};
    case kPanelKindPad:
        return {8, 8};
    default:
        return {0, 0};
    }
}

struct SSingle
{
    int ID;
    const char* Name;
    ePanelKind Kind;
    SPanelPoint Position;
    SPanelPoint LabelOffset;
    bool DimFrame;  // the frames of the lower pad boxes are a shade darker
    int TextLength;  // characters of a text box; 0 for the other kinds
};

// The buttons are made in this order, rows first: it decides overlaps and
// ties.
inline constexpr SRow kRows[] = {
    {24, kPanelKindButton, {17, 10}, "Left Top Button"},
    {8, kPanelKindKnob, {16, 65}, "Encoder"},
    {32, kPanelKindButton, {17, 142}, "Left Middle Button"},
    {0, kPanelKindKnob, {16, 204}, "Pot"},
    {70, kPanelKindPad, {16, 281}, ""},
    {16, kPanelKindSlider, {459, 14}, ""},
    {40, kPanelKindButton, {460, 142}, "Right Top Button"},
    {48, kPanelKindButton, {460, 212}, "Right Bottom Button"},
};

// Where control n (from 0) of a row whose first control stands at first
// stands.
constexpr SPanelPoint RowPosition(SPanelPoint first, int n)
{
    return {first.X + kRowPitch * n, first.Y};
}

// The transport buttons stand a row pitch apart and the pedals' labels one
// pixel right of their wells, so that eight-character names of neighbours
// do not overprint; the two X pad boxes keep a gap between them.
inline constexpr SSingle kSingles[] = {
    {57, "Forward", kPanelKindButton, {514, 376}, {7, 2}, false, 0},
    {56, "Rewind", kPanelKindButton, {460, 376}, {7, 2}, false, 0},
    {58, "Stop", kPanelKindButton, {568, 376}, {7, 2}, false, 0},
    {59, "Play", kPanelKindButton, {622, 376}, {7, 2}, false, 0},
    {61, "Loop", kPanelKindButton, {676, 376}, {7, 2}, false, 0},
    {60, "Record", kPanelKindButton, {730, 376}, {7, 2}, false, 0},
    {63, "Expression Pedal", kPanelKindPedal, {841, 372}, {4, -1}, false, 0},
    {62, "Sustain Pedal", kPanelKindPedal, {787, 372}, {4, -1}, false, 0},
    {65, "Mod Wheel", kPanelKindText, {11, 391}, {3, 3}, false, 3},
    {68, "Pad Y1", kPanelKindText, {11, 436}, {2, 3}, false, 2},
    {69, "Pad Y2", kPanelKindText, {11, 461}, {2, 3}, true, 2},
    {64, "Pitch Bend", kPanelKindText, {64, 421}, {21, -8}, false, 2},
    {66, "Pad X1", kPanelKindText, {64, 485}, {22, -8}, true, 2},
    {67, "Pad X2", kPanelKindText, {64, 500}, {22, -8}, true, 2},
};

inline constexpr SPanelRect kReceiveRect{493, 299, 38, 23};
inline constexpr SPanelRect kSendRect{545, 299, 38, 23};
inline constexpr SPanelRect kZonesToggleRect{195, 383, 38, 23};
inline constexpr SPanelPoint kStripOrigin{211, 436};
inline constexpr SPanelPoint kZoneTextOrigin{269, 374};
inline constexpr SPanelPoint kOnOffPosition{209, 410};
}
