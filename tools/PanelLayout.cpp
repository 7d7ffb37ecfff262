#include "tools/PanelLayout.h"

#include "Common/app/DevicePanel.h"
#include "tools/LCDGlyphTable.h"

#include <algorithm>

namespace
{
// The rectangle before the inset of the framed kinds; the label hangs off it.
SPanelRect OuterRect(const CPanelLayout::SControl& control)
{
    return PanelOuterRect(control.Position, control.Kind, control.TextLength, LCDGlyphTable::kCellSize);
}

std::vector<CPanelLayout::SControl> MakeControls()
{
    using namespace TesselLayout;
    std::vector<CPanelLayout::SControl> controls;
    for (const SRow& row : kRows)
    {
        for (int n = 0; n < kRowLength; ++n)
            controls.push_back({row.FirstID + n, row.Kind, RowPosition(row.Position, n), RowLabelOffset(row.Kind), 0});
    }
    for (const SSingle& single : kSingles)
        controls.push_back({single.ID, single.Kind, single.Position, single.LabelOffset, single.TextLength});
    return controls;
}

// Where the glyphs of a line of up to `characters` characters drawn at
// (x, y) can put ink: the cells' glyph columns and rows, not their margins.
wxRect LineArea(int x, int y, int characters)
{
    using namespace LCDGlyphTable;
    return {x + kGlyphLeft, y + kGlyphTop, (characters - 1) * (kCellSize + 1) + kGlyphWidth, kGlyphHeight};
}
}

const std::vector<CPanelLayout::SControl>& CPanelLayout::Controls()
{
    static const std::vector<SControl> controls = MakeControls();
    return controls;
}

wxRect CPanelLayout::ControlRect(const SControl& control)
{
    return ToWx(PanelFrameRect(OuterRect(control), control.Kind));
}

std::vector<wxRect> CPanelLayout::LabelAreas(const SControl& control)
{
    const SPanelPoint label = PanelLabelPosition(OuterRect(control), control.LabelOffset);
    const int x = label.X, y = label.Y;
    if (control.Kind == kPanelKindText)
    {
        // One line, not centred; 3 pixels of slack cover a label measured
        // from the control's position instead of its box.
        wxRect line = LineArea(x, y, TesselLayout::kTextFieldLength);
        line.width += 3;
        line.height += 3;
        return {line};
    }
    // Name, type and channel lines, each centred on the same point: the
    // name can start up to 13 pixels left of the label position and run
    // two pixels further when it ends with a full stop.
    constexpr int cell = LCDGlyphTable::kCellSize;
    constexpr int nameLength = TesselLayout::kDisplayNameLength;
    const int nameOffset = static_cast<int>((cell + 1) * (2 + (1.0 - nameLength) / 2));
    std::vector<wxRect> areas;
    for (int line = 0; line < 3; ++line)
    {
        wxRect area = LineArea(x + std::min(nameOffset, 0), y + line * (cell + 2), nameLength);
        area.width += 2;
        areas.push_back(area);
    }
    return areas;
}

std::vector<wxRect> CPanelLayout::ZoneTextAreas()
{
    std::vector<wxRect> areas;
    const wxPoint origin = ZoneTextOrigin();
    // "ZONE n:", the port letters and the two note names.
    for (int zone = 0; zone < 4; ++zone)
    {
        wxRect line = LineArea(origin.x, origin.y + CDevicePanel::kZoneLineHeight * zone, 4);
        line.width += CDevicePanel::kZoneHighNoteX;
        areas.push_back(line);
    }
    // "ON", or "OFF" starting 3 pixels further left.
    const wxPoint onOff = OnOffPosition();
    areas.push_back(LineArea(onOff.x - 3, onOff.y, 3));
    return areas;
}
