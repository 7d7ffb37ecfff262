#pragma once

#include <array>

#include <wx/image.h>

// The keyboard strip's pictures: the keyboard of 128 notes and the four
// handles that cap the zone bars. The keyboard is painted pixel by pixel so
// that its first octave measures back exactly to the geometry below.
class CKeyboardPictures
{
public:
    static constexpr int kWhiteKeyPitch = 9;
    static constexpr int kCTopWidth = 5;      // light top of the C key, left of C#
    static constexpr int kBlackKeyWidth = 6;
    static constexpr int kDTopWidth = 4;      // light top of the D key, between C# and D#
    static constexpr int kBlackKeyHeight = 40;
    static constexpr int kHeight = 64;
    static constexpr int kNotes = 128;
    static constexpr int kWhiteKeys = 75;     // C-2 .. G8
    static constexpr int kWidth = kWhiteKeys * kWhiteKeyPitch;

    static constexpr int kHandleWidth = 7;
    static constexpr int kHandleHeight = 10;

    // Right edge of each semitone's top area within an octave.
    static std::array<int, 12> KeyEdges();

    static wxImage MakeKeyboard();

    // A zone bar's end cap: left or right end, red (active zone) or grey.
    static wxImage MakeHandle(bool left, bool active);
};
