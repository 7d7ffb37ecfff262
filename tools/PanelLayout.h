#pragma once

#include <wx/gdicmn.h>

#include <vector>

// Where the Tessel's device panel puts its controls, texts and widgets on
// the background picture (panel pixels, origin at the picture's top-left).
// The pictures are drawn to these places so that the panel's frames and
// texts sit on them.
class CPanelLayout
{
public:
    enum eKind
    {
        kPedal = 4,
        kText = 6,
        kButton = 7,
        kKnob = 8,
        kSlider = 9,
        kPad = 10,
    };

    struct SControl
    {
        int ID;
        eKind Kind;
        wxPoint Position;
        wxPoint LabelOffset;
        int TextLength;  // characters of a text control's box; 0 otherwise
    };

    // Every control with a button, rows first, then the single controls.
    static const std::vector<SControl>& Controls();

    // The control's hit and frame rectangle for the font's cell size.
    static wxRect ControlRect(const SControl& control, int cell);

    // The places where the panel writes black text for the control: the
    // ink rows of its label lines, as wide as the longest line can get.
    static std::vector<wxRect> LabelAreas(const SControl& control, int cell);

    static wxRect ReceiveButton() { return {493, 299, 38, 23}; }
    static wxRect SendButton() { return {545, 299, 38, 23}; }
    static wxRect ZonesToggle() { return {195, 383, 38, 23}; }
    static wxPoint StripOrigin() { return {211, 436}; }
    static wxPoint ZoneTextOrigin() { return {269, 374}; }
    static wxPoint OnOffPosition() { return {209, 410}; }

    // The zone lines and the "ON"/"OFF" mark, as text areas.
    static std::vector<wxRect> ZoneTextAreas(int cell);

    static constexpr int kNameLength = 8;  // characters of a control name on the display
};
