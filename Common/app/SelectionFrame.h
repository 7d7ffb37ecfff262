#pragma once

class wxColour;
class wxDC;
class wxRect;

// The frame around a control on the device picture: red when selected,
// else the colour given; a thickness above 1 adds a second frame one pixel
// inside the first.
void DrawSelectionFrame(wxDC& dc, const wxRect& rect, bool selected, const wxColour& colour, int thickness);
