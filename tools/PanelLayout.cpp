#include "tools/PanelLayout.h"

#include "tools/LCDGlyphTable.h"

#include <algorithm>

namespace
{
constexpr int kRowPitch = 54;

wxSize KindSize(CPanelLayout::eKind kind)
{
    switch (kind)
    {
    case CPanelLayout::kPedal: return {34, 34};
    case CPanelLayout::kButton: return {41, 27};
    case CPanelLayout::kKnob: return {43, 44};
    case CPanelLayout::kSlider: return {44, 90};
    case CPanelLayout::kPad: return {43, 42};
    case CPanelLayout::kText: break;
    }
    return {0, 0};
}

// The rectangle before the inset of the framed kinds; the label hangs off it.
wxRect OuterRect(const CPanelLayout::SControl& control)
{
    constexpr int cell = LCDGlyphTable::kCellSize;
    if (control.Kind == CPanelLayout::kText)
        return {control.Position.x - 3, control.Position.y - 3,
                control.TextLength * (cell + 1) + 5, cell + 6};
    return {control.Position, KindSize(control.Kind)};
}

std::vector<CPanelLayout::SControl> MakeControls()
{
    using C = CPanelLayout;
    std::vector<C::SControl> controls;
    const auto addRow = [&](int firstID, C::eKind kind, int x, int y, wxPoint label) {
        for (int n = 0; n < 8; ++n)
            controls.push_back({firstID + n, kind, {x + kRowPitch * n, y}, label, 0});
    };
    addRow(24, C::kButton, 17, 10, {7, 3});   // left top buttons
    addRow(8, C::kKnob, 16, 65, {8, 3});      // encoders
    addRow(32, C::kButton, 17, 142, {7, 3});  // left middle buttons
    addRow(0, C::kKnob, 16, 204, {8, 3});     // pots
    addRow(70, C::kPad, 16, 281, {8, 8});     // drum pads
    addRow(16, C::kSlider, 459, 14, {8, 6});  // sliders
    addRow(40, C::kButton, 460, 142, {7, 3}); // right top buttons
    addRow(48, C::kButton, 460, 212, {7, 3}); // right bottom buttons

    const C::SControl singles[] = {
        {57, C::kButton, {514, 376}, {7, 2}, 0},  // forward
        {56, C::kButton, {460, 376}, {7, 2}, 0},  // rewind
        {58, C::kButton, {569, 376}, {7, 2}, 0},  // stop
        {59, C::kButton, {622, 376}, {7, 2}, 0},  // play
        {61, C::kButton, {676, 376}, {7, 2}, 0},  // loop
        {60, C::kButton, {730, 376}, {7, 2}, 0},  // record
        {63, C::kPedal, {841, 372}, {3, -1}, 0},  // expression pedal
        {62, C::kPedal, {787, 372}, {3, -1}, 0},  // sustain pedal
        {65, C::kText, {11, 391}, {3, 3}, 3},     // mod wheel
        {68, C::kText, {11, 436}, {2, 3}, 2},     // pad Y1
        {69, C::kText, {11, 461}, {2, 3}, 2},     // pad Y2
        {64, C::kText, {64, 421}, {21, -8}, 2},   // pitch bend
        {66, C::kText, {64, 485}, {22, -8}, 2},   // pad X1
        {67, C::kText, {64, 497}, {22, -8}, 2},   // pad X2
    };
    controls.insert(controls.end(), std::begin(singles), std::end(singles));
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
    const wxRect outer = OuterRect(control);
    if (control.Kind == kText)
        return outer;
    return {outer.x + 2, outer.y + 2, outer.width - 3, outer.height - 4};
}

std::vector<wxRect> CPanelLayout::LabelAreas(const SControl& control)
{
    const wxRect outer = OuterRect(control);
    const int x = outer.x + control.LabelOffset.x;
    const int y = outer.y + outer.height + control.LabelOffset.y;
    if (control.Kind == kText)
    {
        // One line, not centred; 3 pixels of slack cover a label measured
        // from the control's position instead of its box.
        wxRect line = LineArea(x, y, kNameLength);
        line.width += 3;
        line.height += 3;
        return {line};
    }
    // Name, type and channel lines, each centred on the same point: the
    // name can start up to 13 pixels left of the label position and run
    // two pixels further when it ends with a full stop.
    constexpr int cell = LCDGlyphTable::kCellSize;
    const int nameOffset = static_cast<int>((cell + 1) * (2 + (1.0 - kNameLength) / 2));
    std::vector<wxRect> areas;
    for (int line = 0; line < 3; ++line)
    {
        wxRect area = LineArea(x + std::min(nameOffset, 0), y + line * (cell + 2), kNameLength);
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
        wxRect line = LineArea(origin.x, origin.y + 15 * zone, 4);
        line.width += 110;  // the high note's name starts 110 pixels in
        areas.push_back(line);
    }
    // "ON", or "OFF" starting 3 pixels further left.
    const wxPoint onOff = OnOffPosition();
    areas.push_back(LineArea(onOff.x - 3, onOff.y, 3));
    return areas;
}
