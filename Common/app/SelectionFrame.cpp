#include "Common/app/SelectionFrame.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

void DrawSelectionFrame(wxDC& dc, const wxRect& rect, bool selected, const wxColour& colour, int thickness)
{
    const wxColour frame = selected ? wxColour(255, 0, 0) : colour;
    dc.SetBrush(wxBrush(frame, wxBRUSHSTYLE_TRANSPARENT));
    dc.SetPen(wxPen(frame, 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(rect);
    if (thickness > 1)
        dc.DrawRectangle(rect.x + 1, rect.y + 1, rect.width - 2, rect.height - 2);
}
