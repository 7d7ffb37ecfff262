#pragma once

#include "Common/app/ControlButton.h"
#include "product/TesselLayout.h"

#include <wx/gdicmn.h>

#include <vector>

// Where the Tessel's device panel puts its controls, texts and widgets on
// the background picture, read from the panel's own layout table and
// placed by the buttons' own rules. The pictures are drawn to these places
// so that the panel's frames and texts sit on them.
class CPanelLayout
{
public:
    struct SControl
    {
        int ID;
        ePanelKind Kind;
        SPanelPoint Position;
        SPanelPoint LabelOffset;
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

    static wxRect ReceiveButton() { return ToWx(TesselLayout::kReceiveRect); }
    static wxRect SendButton() { return ToWx(TesselLayout::kSendRect); }
    static wxRect ZonesToggle() { return ToWx(TesselLayout::kZonesToggleRect); }
    static wxPoint StripOrigin() { return ToWx(TesselLayout::kStripOrigin); }
    static wxPoint ZoneTextOrigin() { return ToWx(TesselLayout::kZoneTextOrigin); }
    static wxPoint OnOffPosition() { return ToWx(TesselLayout::kOnOffPosition); }

    // The same for the zone lines and the "ON"/"OFF" mark.
    static std::vector<wxRect> ZoneTextAreas();
};
