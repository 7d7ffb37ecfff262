#pragma once

// The size classes of the control buttons and the rules that place a button
// of each. Plain integers and constexpr, so that a product's layout table
// needs no window and the picture generator draws the controls' wells by
// the same rules that frame them on the panel.

// Each kind but the text kind has a fixed size.
enum ePanelKind : int
{
    kPanelKindSmall0 = 0,
    kPanelKindSmall1 = 1,
    kPanelKindTall = 2,
    kPanelKindFlat = 3,
    kPanelKindPedal = 4,
    kPanelKindWide = 5,
    kPanelKindText = 6,
    kPanelKindButton = 7,
    kPanelKindKnob = 8,
    kPanelKindSlider = 9,
    kPanelKindPad = 10,
};

// Panel pixels, origin at the background picture's top-left.
struct SPanelPoint
{
    int X = 0;
    int Y = 0;
};

struct SPanelSize
{
    int Width = 0;
    int Height = 0;
};

struct SPanelRect
{
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;

    constexpr bool operator==(const SPanelRect&) const = default;
};

// The pixel size of a kind, before the frame inset (0 x 0 for the text
// kind, which is sized by its text).
constexpr SPanelSize PanelKindSize(int kind)
{
    switch (kind)
    {
    case kPanelKindSmall0:
    case kPanelKindSmall1:
    case kPanelKindPedal:
        return {34, 34};
    case kPanelKindTall:
        return {36, 90};
    case kPanelKindFlat:
        return {36, 18};
    case kPanelKindWide:
        return {36, 34};
    case kPanelKindButton:
        return {41, 27};
    case kPanelKindKnob:
        return {43, 44};
    case kPanelKindSlider:
        return {44, 90};
    case kPanelKindPad:
        return {43, 42};
    default:
        return {0, 0};
    }
}

// The rectangle of a button at `position` before the inset; its label hangs
// below it. Text boxes hold `textLength` square cells of `cellSize` pixels
// with a small margin.
constexpr SPanelRect PanelOuterRect(SPanelPoint position, int kind, int textLength, int cellSize)
{
    if (kind == kPanelKindText)
        return {position.X - 3, position.Y - 3, textLength * (cellSize + 1) + 5, cellSize + 6};
    const SPanelSize size = PanelKindSize(kind);
    return {position.X, position.Y, size.Width, size.Height};
}

// The rectangle the mouse hits and the frames are drawn on: the frames sit
// inside the well drawn for the control; text boxes keep their outer one.
constexpr SPanelRect PanelFrameRect(const SPanelRect& outer, int kind)
{
    if (kind == kPanelKindText)
        return outer;
    return {outer.X + 2, outer.Y + 2, outer.Width - 3, outer.Height - 4};
}

// Where a button's label starts: offset from the outer rectangle's
// bottom-left corner.
constexpr SPanelPoint PanelLabelPosition(const SPanelRect& outer, SPanelPoint labelOffset)
{
    return {outer.X + labelOffset.X, outer.Y + outer.Height + labelOffset.Y};
}
