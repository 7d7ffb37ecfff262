#include "tools/Emblem.h"

#include <wx/brush.h>

#include <cmath>
#include <numbers>

void CEmblem::Draw(wxGraphicsContext& context, double centreX, double centreY, double radius)
{
    // Hexagon corners, the first pointing straight up, clockwise.
    wxPoint2DDouble corner[6];
    for (int i = 0; i < 6; ++i)
    {
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 3;
        corner[i] = {centreX + radius * std::cos(angle), centreY + radius * std::sin(angle)};
    }
    const wxPoint2DDouble centre(centreX, centreY);
    const auto face = [&](int a, int b, int c, const wxColour& colour) {
        wxGraphicsPath path = context.CreatePath();
        path.MoveToPoint(centre);
        path.AddLineToPoint(corner[a]);
        path.AddLineToPoint(corner[b]);
        path.AddLineToPoint(corner[c]);
        path.CloseSubpath();
        context.SetBrush(context.CreateBrush(wxBrush(colour)));
        context.FillPath(path);
    };
    context.SetPen(wxNullGraphicsPen);
    face(5, 0, 1, wxColour(104, 190, 206));  // top
    face(3, 4, 5, wxColour(40, 126, 152));   // left
    face(1, 2, 3, wxColour(22, 78, 102));    // right

    // Thin light seams between the faces make the tiling read.
    context.SetPen(context.CreatePen(wxGraphicsPenInfo(wxColour(255, 255, 255, 200), radius / 18)));
    for (int i : {1, 3, 5})
        context.StrokeLine(centreX, centreY, corner[i].m_x, corner[i].m_y);
}
