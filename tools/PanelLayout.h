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

    // The control's hit and frame rectangle (text controls are sized by the
    // LCD font's cell).
    static wxRect ControlRect(const SControl& control);

    // Where the panel's black label text can put ink for the control, its
    // lines as long as they can get.
    static std::vector<wxRect> LabelAreas(const SControl& control);

    static wxRect ReceiveButton() { return {493, 299, 38, 23}; }
    static wxRect SendButton() { return {545, 299, 38, 23}; }
    static wxRect ZonesToggle() { return {195, 383, 38, 23}; }
    static wxPoint StripOrigin() { return {211, 436}; }
    static wxPoint ZoneTextOrigin() { return {269, 374}; }
    static wxPoint OnOffPosition() { return {209, 410}; }

    // The same for the zone lines and the "ON"/"OFF" mark.
    static std::vector<wxRect> ZoneTextAreas();

    static constexpr int kNameLength = 8;  // characters of a control name on the display
};
