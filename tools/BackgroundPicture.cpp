#include "tools/BackgroundPicture.h"

#include "tools/Emblem.h"
#include "tools/KeyboardPictures.h"
#include "tools/PanelLayout.h"
#include "tools/PictureCanvas.h"

#include <wx/brush.h>
#include <wx/font.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace
{
constexpr double kPi = std::numbers::pi;

// The palette: a light brushed plate, dark wells, grey rubber caps.
const wxColour kWellTop(26, 28, 31);
const wxColour kWellBottom(44, 46, 50);
const wxColour kCapTop(196, 199, 205);
const wxColour kCapBottom(134, 138, 145);
const wxColour kSymbol(42, 44, 49);
const wxColour kLegend(72, 75, 82);
const wxColour kLcdTop(216, 224, 207);
const wxColour kLcdBottom(196, 206, 187);

enum class eSymbol
{
    None,
    Rewind,
    Forward,
    Stop,
    Play,
    Loop,
    Record,
    Receive,
    Send,
    Zones,
};

wxRect2DDouble ToDouble(const wxRect& rect)
{
    return {double(rect.x), double(rect.y), double(rect.width), double(rect.height)};
}

wxRect2DDouble Inset(const wxRect2DDouble& rect, double by)
{
    return {rect.m_x + by, rect.m_y + by, rect.m_width - 2 * by, rect.m_height - 2 * by};
}

wxFont LegendFont(int pixels, bool bold = true)
{
    wxFont font(wxFontInfo(wxSize(0, pixels)).Family(wxFONTFAMILY_SWISS).FaceName("DejaVu Sans"));
    if (bold)
        font.MakeBold();
    return font;
}

// Draws the controller onto a canvas that already holds the plate.
class CPanelPainter
{
public:
    explicit CPanelPainter(CPictureCanvas& canvas) : m_canvas(canvas), m_gc(canvas.Context()) {}

    void Paint()
    {
        PaintFrame();
        PaintGrooves();
        PaintKeyboardRecess();
        PaintDisplays();
        for (const CPanelLayout::SControl& control : CPanelLayout::Controls())
            PaintControl(control);
        PaintWheels();
        PaintXYPad();
        PaintButton(ToDouble(CPanelLayout::ReceiveButton()), eSymbol::Receive);
        PaintButton(ToDouble(CPanelLayout::SendButton()), eSymbol::Send);
        PaintButton(ToDouble(CPanelLayout::ZonesToggle()), eSymbol::Zones);
        PaintLegends();
        PaintBrand();
    }

private:
    void SetPen(const wxColour& colour, double width)
    {
        m_gc.SetPen(m_gc.CreatePen(wxGraphicsPenInfo(colour, width)));
    }

    void FillCircle(double x, double y, double radius, const wxGraphicsBrush& brush)
    {
        m_gc.SetPen(wxNullGraphicsPen);
        m_gc.SetBrush(brush);
        m_gc.DrawEllipse(x - radius, y - radius, 2 * radius, 2 * radius);
    }

    void FillCircle(double x, double y, double radius, const wxColour& colour)
    {
        FillCircle(x, y, radius, m_gc.CreateBrush(wxBrush(colour)));
    }

    void FillPolygon(std::initializer_list<wxPoint2DDouble> points, const wxColour& colour)
    {
        wxGraphicsPath path = m_gc.CreatePath();
        bool first = true;
        for (const wxPoint2DDouble& point : points)
        {
            if (first)
                path.MoveToPoint(point);
            else
                path.AddLineToPoint(point);
            first = false;
        }
        path.CloseSubpath();
        m_gc.SetPen(wxNullGraphicsPen);
        m_gc.SetBrush(m_gc.CreateBrush(wxBrush(colour)));
        m_gc.FillPath(path);
    }

    // An engraved line: a dark cut with light below or to its right.
    void Groove(double x1, double y1, double x2, double y2)
    {
        const bool horizontal = y1 == y2;
        SetPen(wxColour(168, 171, 176), 1);
        m_gc.StrokeLine(x1, y1 + 0.5, x2, y2 + 0.5);
        SetPen(wxColour(250, 251, 252), 1);
        m_gc.StrokeLine(x1 + (horizontal ? 0 : 1), y1 + (horizontal ? 1.5 : 0.5),
                        x2 + (horizontal ? 0 : 1), y2 + (horizontal ? 1.5 : 0.5));
    }

    // A recess in the plate: dark inside, catching light on its lower lip.
    void Well(const wxRect2DDouble& rect, double radius)
    {
        m_canvas.FillRoundedRect({rect.m_x, rect.m_y + 1, rect.m_width, rect.m_height}, radius,
                                 wxColour(255, 255, 255, 170), wxColour(255, 255, 255, 230));
        m_canvas.FillRoundedRect(rect, radius, kWellTop, kWellBottom);
    }

    void PaintFrame()
    {
        const double w = CBackgroundPicture::kWidth, h = CBackgroundPicture::kHeight;
        m_gc.SetBrush(wxNullGraphicsBrush);
        SetPen(wxColour(250, 251, 252), 1);
        m_gc.StrokeLine(1, 1.5, w - 1, 1.5);
        m_gc.StrokeLine(1.5, 1, 1.5, h - 1);
        SetPen(wxColour(176, 179, 184), 1);
        m_gc.StrokeLine(1, h - 1.5, w - 1, h - 1.5);
        m_gc.StrokeLine(w - 1.5, 1, w - 1.5, h - 1);
        SetPen(wxColour(84, 87, 92), 1);
        m_gc.DrawRectangle(0.5, 0.5, w - 1, h - 1);
    }

    void PaintGrooves()
    {
        Groove(8, 363, 448, 363);   // under the drum pads
        Groove(456, 275, 902, 275); // under the right-hand buttons
        Groove(452, 8, 452, 361);   // between the two halves
    }

    void PaintKeyboardRecess()
    {
        const wxPoint origin = CPanelLayout::StripOrigin();
        const wxRect2DDouble strip(origin.x, origin.y, CKeyboardPictures::kWidth,
                                   CKeyboardPictures::kHeight);
        Well(Inset(strip, -3), 3);
        m_canvas.FillRoundedRect(strip, 0, wxColour(16, 16, 18), wxColour(30, 30, 33));
    }

    // Light LCD windows behind the zone lines and the zones' on/off mark.
    void LcdWindow(const wxRect2DDouble& rect)
    {
        Well(rect, 3);
        const wxRect2DDouble screen = Inset(rect, 3);
        m_canvas.FillRoundedRect(screen, 1.5, kLcdTop, kLcdBottom);
        SetPen(wxColour(0, 0, 0, 50), 1);
        m_gc.StrokeLine(screen.m_x + 1, screen.m_y + 0.5, screen.GetRight() - 1, screen.m_y + 0.5);
    }

    void PaintDisplays()
    {
        LcdWindow({262, 367, 156, 64});
        LcdWindow({201, 407, 36, 14});
    }

    void PaintControl(const CPanelLayout::SControl& control)
    {
        const wxRect2DDouble rect = ToDouble(CPanelLayout::ControlRect(control));
        switch (control.Kind)
        {
        case kPanelKindKnob: PaintKnob(rect, control.ID >= 8); break;
        case kPanelKindSlider: PaintSlider(rect); break;
        case kPanelKindPad: PaintPad(rect); break;
        case kPanelKindPedal: PaintPedal(rect, control.ID == 63); break;
        case kPanelKindText: PaintTextChip(rect); break;
        case kPanelKindButton: PaintButton(rect, TransportSymbol(control.ID)); break;
        default: break;  // the Tessel has no other kinds
        }
    }

    static eSymbol TransportSymbol(int id)
    {
        switch (id)
        {
        case 56: return eSymbol::Rewind;
        case 57: return eSymbol::Forward;
        case 58: return eSymbol::Stop;
        case 59: return eSymbol::Play;
        case 60: return eSymbol::Record;
        case 61: return eSymbol::Loop;
        default: return eSymbol::None;
        }
    }

    void PaintKnob(const wxRect2DDouble& rect, bool encoder)
    {
        Well(rect, 5);
        const double cx = rect.m_x + rect.m_width / 2, cy = rect.m_y + rect.m_height / 2;
        const auto at = [&](double degrees, double radius) {
            const double a = (degrees - 90) * kPi / 180;
            return wxPoint2DDouble(cx + radius * std::cos(a), cy + radius * std::sin(a));
        };
        if (encoder)
        {
            // Endless: a ring of dots all the way round.
            for (int i = 0; i < 16; ++i)
            {
                const wxPoint2DDouble p = at(i * 22.5, 16.6);
                FillCircle(p.m_x, p.m_y, 0.9, wxColour(150, 153, 158));
            }
        }
        else
        {
            // A scale from seven to five o'clock.
            for (int i = 0; i <= 10; ++i)
            {
                const double degrees = -135 + i * 27;
                const bool major = i == 0 || i == 5 || i == 10;
                SetPen(major ? wxColour(214, 216, 220) : wxColour(138, 141, 146), major ? 1.4 : 1);
                const wxPoint2DDouble a = at(degrees, 15.2), b = at(degrees, major ? 18.4 : 17.4);
                m_gc.StrokeLine(a.m_x, a.m_y, b.m_x, b.m_y);
            }
        }
        FillCircle(cx + 0.8, cy + 1.6, 13.6, wxColour(0, 0, 0, 110));  // shadow
        FillCircle(cx, cy, 13,
                   m_gc.CreateRadialGradientBrush(cx - 4, cy - 5, cx - 4, cy - 5, 18,
                                                  wxColour(122, 126, 133), wxColour(30, 32, 36)));
        if (encoder)
        {
            SetPen(wxColour(20, 21, 24), 1);
            for (int i = 0; i < 28; ++i)
            {
                const wxPoint2DDouble a = at(i * (360.0 / 28), 11.2), b = at(i * (360.0 / 28), 13);
                m_gc.StrokeLine(a.m_x, a.m_y, b.m_x, b.m_y);
            }
        }
        FillCircle(cx, cy, 9.6,
                   m_gc.CreateLinearGradientBrush(cx, cy - 10, cx, cy + 10, wxColour(104, 108, 115),
                                                  wxColour(44, 46, 51)));
        const double pointer = encoder ? 0 : -45;
        const wxPoint2DDouble a = at(pointer, 3.5), b = at(pointer, 11.4);
        SetPen(wxColour(246, 246, 246), 2);
        m_gc.StrokeLine(a.m_x, a.m_y, b.m_x, b.m_y);
    }

    void PaintSlider(const wxRect2DDouble& rect)
    {
        Well(rect, 4);
        const double cx = std::floor(rect.m_x + rect.m_width / 2);
        const double top = rect.m_y + 8, bottom = rect.GetBottom() - 8;
        for (int i = 0; i <= 10; ++i)
        {
            const double y = std::round(top + (bottom - top) * i / 10) + 0.5;
            const bool major = i % 5 == 0;
            SetPen(major ? wxColour(200, 202, 206) : wxColour(128, 131, 136), 1);
            m_gc.StrokeLine(cx - (major ? 15 : 13), y, cx - 7, y);
            m_gc.StrokeLine(cx + 7, y, cx + (major ? 15 : 13), y);
        }
        m_canvas.FillRoundedRect({cx - 2, top - 2, 4, bottom - top + 4}, 2, wxColour(4, 4, 5),
                                 wxColour(12, 12, 14));
        // The fader cap, pulled two thirds of the way down.
        const double capY = std::round(top + (bottom - top) * 0.66) - 7;
        const wxRect2DDouble cap(cx - 13, capY, 26, 14);
        m_canvas.FillRoundedRect({cap.m_x + 1, cap.m_y + 2, cap.m_width, cap.m_height}, 2.5,
                                 wxColour(0, 0, 0, 120), wxColour(0, 0, 0, 120));
        m_canvas.FillRoundedRect(cap, 2.5, wxColour(226, 228, 232), wxColour(118, 121, 128));
        SetPen(wxColour(255, 255, 255, 160), 1);
        m_gc.StrokeLine(cap.m_x + 2, cap.m_y + 0.5, cap.GetRight() - 2, cap.m_y + 0.5);
        SetPen(wxColour(24, 25, 28), 1.5);
        m_gc.StrokeLine(cap.m_x + 2, cap.m_y + 7, cap.GetRight() - 2, cap.m_y + 7);
    }

    void PaintPad(const wxRect2DDouble& rect)
    {
        Well(rect, 5);
        const wxRect2DDouble pad = Inset(rect, 3);
        m_canvas.FillRoundedRect({pad.m_x, pad.m_y + 1, pad.m_width, pad.m_height}, 4,
                                 wxColour(0, 0, 0, 90), wxColour(0, 0, 0, 140));
        m_canvas.FillRoundedRect(pad, 4, wxColour(128, 132, 141), wxColour(80, 84, 92));
        // A soft dish in the rubber.
        const wxRect2DDouble dish = Inset(pad, 5);
        m_gc.SetPen(wxNullGraphicsPen);
        m_gc.SetBrush(m_gc.CreateRadialGradientBrush(
            dish.m_x + dish.m_width / 2, dish.m_y + dish.m_height * 0.7, dish.m_x + dish.m_width / 2,
            dish.m_y + dish.m_height / 2, dish.m_width * 0.75, wxColour(255, 255, 255, 26),
            wxColour(0, 0, 0, 26)));
        m_gc.DrawRoundedRectangle(dish.m_x, dish.m_y, dish.m_width, dish.m_height, 3);
        SetPen(wxColour(255, 255, 255, 70), 1);
        m_gc.StrokeLine(pad.m_x + 3, pad.m_y + 0.5, pad.GetRight() - 3, pad.m_y + 0.5);
    }

    void PaintPedal(const wxRect2DDouble& rect, bool expression)
    {
        Well(rect, 4);
        const double x = rect.m_x, y = rect.m_y;
        const wxColour light(206, 209, 214), mid(150, 153, 160);
        if (expression)
        {
            // A rocking plate on a curved base.
            wxGraphicsPath base = m_gc.CreatePath();
            base.MoveToPoint(x + 6, y + 24);
            base.AddCurveToPoint(x + 10, y + 18, x + 21, y + 18, x + 25, y + 24);
            base.CloseSubpath();
            m_gc.SetPen(wxNullGraphicsPen);
            m_gc.SetBrush(m_gc.CreateBrush(wxBrush(mid)));
            m_gc.FillPath(base);
            FillPolygon({{x + 4, y + 17}, {x + 26, y + 10}, {x + 27, y + 13}, {x + 5, y + 20}}, light);
        }
        else
        {
            // A piano pedal: a plate hinged on a low block.
            m_canvas.FillRoundedRect({x + 5, y + 20, 21, 5}, 1.5, mid, wxColour(110, 113, 120));
            FillPolygon({{x + 6, y + 19}, {x + 24, y + 9}, {x + 26, y + 12}, {x + 9, y + 20}}, light);
            FillCircle(x + 8, y + 19, 2, mid);
        }
    }

    // The small boxes of the wheels' and the X/Y pad's display texts.
    void PaintTextChip(const wxRect2DDouble& rect)
    {
        Well(rect, 2.5);
        const wxRect2DDouble screen = Inset(rect, 3);
        m_canvas.FillRoundedRect(screen, 1, wxColour(58, 74, 64), wxColour(38, 50, 43));
    }

    void PaintButton(const wxRect2DDouble& rect, eSymbol symbol)
    {
        Well(rect, 4);
        const wxRect2DDouble cap = Inset(rect, 3);
        m_canvas.FillRoundedRect({cap.m_x, cap.m_y + 1.5, cap.m_width, cap.m_height}, 3,
                                 wxColour(0, 0, 0, 120), wxColour(0, 0, 0, 120));
        m_canvas.FillRoundedRect(cap, 3, kCapTop, kCapBottom);
        SetPen(wxColour(255, 255, 255, 150), 1);
        m_gc.StrokeLine(cap.m_x + 3, cap.m_y + 0.5, cap.GetRight() - 3, cap.m_y + 0.5);
        PaintSymbol(symbol, cap.m_x + cap.m_width / 2, cap.m_y + cap.m_height / 2);
    }

    void PaintSymbol(eSymbol symbol, double cx, double cy)
    {
        switch (symbol)
        {
        case eSymbol::None: break;
        case eSymbol::Rewind:
            FillPolygon({{cx - 7, cy}, {cx, cy - 4}, {cx, cy + 4}}, kSymbol);
            FillPolygon({{cx, cy}, {cx + 7, cy - 4}, {cx + 7, cy + 4}}, kSymbol);
            break;
        case eSymbol::Forward:
            FillPolygon({{cx + 7, cy}, {cx, cy - 4}, {cx, cy + 4}}, kSymbol);
            FillPolygon({{cx, cy}, {cx - 7, cy - 4}, {cx - 7, cy + 4}}, kSymbol);
            break;
        case eSymbol::Stop: FillPolygon({{cx - 4, cy - 4}, {cx + 4, cy - 4}, {cx + 4, cy + 4}, {cx - 4, cy + 4}}, kSymbol); break;
        case eSymbol::Play: FillPolygon({{cx - 3.5, cy - 5}, {cx + 5, cy}, {cx - 3.5, cy + 5}}, kSymbol); break;
        case eSymbol::Record: FillCircle(cx, cy, 4.2, wxColour(206, 34, 34)); break;
        case eSymbol::Loop:
        {
            m_gc.SetBrush(wxNullGraphicsBrush);
            SetPen(kSymbol, 1.6);
            wxGraphicsPath arc = m_gc.CreatePath();
            arc.AddArc(cx, cy, 4.2, -0.15 * kPi, 1.55 * kPi, true);
            m_gc.StrokePath(arc);
            FillPolygon({{cx + 1.8, cy - 7.2}, {cx + 5.6, cy - 4.2}, {cx + 1.2, cy - 1.6}}, kSymbol);
            break;
        }
        case eSymbol::Receive:
        case eSymbol::Send:
        {
            // An arrow into or out of a tray.
            SetPen(kSymbol, 1.5);
            m_gc.StrokeLine(cx - 6, cy + 2, cx - 6, cy + 5);
            m_gc.StrokeLine(cx - 6, cy + 5, cx + 6, cy + 5);
            m_gc.StrokeLine(cx + 6, cy + 5, cx + 6, cy + 2);
            m_gc.StrokeLine(cx, cy - 6, cx, cy + 2);
            if (symbol == eSymbol::Receive)
                FillPolygon({{cx - 3.5, cy - 1}, {cx + 3.5, cy - 1}, {cx, cy + 3}}, kSymbol);
            else
                FillPolygon({{cx - 3.5, cy - 3}, {cx + 3.5, cy - 3}, {cx, cy - 7}}, kSymbol);
            break;
        }
        case eSymbol::Zones:
        {
            // Three white keys and two black ones.
            m_canvas.FillRoundedRect({cx - 7, cy - 5, 14, 10}, 1, wxColour(250, 250, 248), wxColour(226, 226, 222));
            SetPen(kSymbol, 1);
            m_gc.SetBrush(wxNullGraphicsBrush);
            m_gc.DrawRectangle(cx - 7 + 0.5, cy - 5 + 0.5, 13, 9);
            m_gc.StrokeLine(cx - 2.5, cy - 5, cx - 2.5, cy + 5);
            m_gc.StrokeLine(cx + 2.5, cy - 5, cx + 2.5, cy + 5);
            FillPolygon({{cx - 4, cy - 5}, {cx - 1, cy - 5}, {cx - 1, cy + 0.5}, {cx - 4, cy + 0.5}}, kSymbol);
            FillPolygon({{cx + 1, cy - 5}, {cx + 4, cy - 5}, {cx + 4, cy + 0.5}, {cx + 1, cy + 0.5}}, kSymbol);
            break;
        }
        }
    }

    void PaintWheel(const wxRect2DDouble& slot, bool centreMark)
    {
        Well(slot, 4);
        const wxRect2DDouble wheel(slot.m_x + 4, slot.m_y + 3, slot.m_width - 8, slot.m_height - 6);
        // A cylinder seen from above: bright in the middle, falling away,
        // with ridges that crowd together towards its ends.
        for (int row = 0; row < int(wheel.m_height); ++row)
        {
            const double angle = (row + 0.5) / wheel.m_height * kPi - kPi / 2;
            const double light = std::cos(angle);
            const double phase = std::sin(angle) * 9;
            const bool ridge = std::abs(phase - std::round(phase)) < 0.22;
            const int level = int(30 + 120 * light - (ridge ? 26 * light : 0));
            m_gc.SetPen(wxNullGraphicsPen);
            m_gc.SetBrush(m_gc.CreateBrush(wxBrush(wxColour(level, level + 2, level + 6))));
            m_gc.DrawRectangle(wheel.m_x, wheel.m_y + row, wheel.m_width, 1);
        }
        if (centreMark)
        {
            SetPen(wxColour(250, 250, 250), 2);
            const double y = wheel.m_y + wheel.m_height / 2;
            m_gc.StrokeLine(wheel.m_x, y, wheel.GetRight(), y);
        }
    }

    void PaintWheels()
    {
        PaintWheel({96, 367, 24, 51}, true);    // pitch bend, springs back to its centre
        PaintWheel({128, 367, 24, 51}, false);  // modulation
    }

    void PaintXYPad()
    {
        // Clear of the pitch bend label above and the X boxes' labels below.
        const wxRect2DDouble rect(92, 434, 110, 44);
        Well(rect, 4);
        const wxRect2DDouble surface = Inset(rect, 3);
        m_canvas.FillRoundedRect(surface, 3, wxColour(82, 86, 95), wxColour(58, 62, 69));
        SetPen(wxColour(255, 255, 255, 26), 1);
        for (int i = 1; i < 8; ++i)
        {
            const double x = std::round(surface.m_x + surface.m_width * i / 8) + 0.5;
            m_gc.StrokeLine(x, surface.m_y + 2, x, surface.GetBottom() - 2);
        }
        for (int i = 1; i < 4; ++i)
        {
            const double y = std::round(surface.m_y + surface.m_height * i / 4) + 0.5;
            m_gc.StrokeLine(surface.m_x + 2, y, surface.GetRight() - 2, y);
        }
        SetPen(wxColour(255, 255, 255, 70), 1);
        const double cx = std::round(surface.m_x + surface.m_width / 2) + 0.5;
        const double cy = std::round(surface.m_y + surface.m_height / 2) + 0.5;
        m_gc.StrokeLine(cx, surface.m_y + 2, cx, surface.GetBottom() - 2);
        m_gc.StrokeLine(surface.m_x + 2, cy, surface.GetRight() - 2, cy);
        FillCircle(cx, cy, 3, wxColour(255, 255, 255, 110));
    }

    void PaintLegends()
    {
        const wxFont font = LegendFont(8);
        const wxRect toggle = CPanelLayout::ZonesToggle();
        m_canvas.DrawCentredText("ZONES", toggle.x + toggle.width / 2.0, 372, font, kLegend);
        const wxRect receive = CPanelLayout::ReceiveButton(), send = CPanelLayout::SendButton();
        m_canvas.DrawCentredText("RECEIVE", receive.x + receive.width / 2.0, 326, font, kLegend);
        m_canvas.DrawCentredText("SEND", send.x + send.width / 2.0, 326, font, kLegend);
        m_canvas.DrawCentredText("TEMPLATE", (receive.x + send.GetRight()) / 2.0, 285, font, kLegend);
    }

    void PaintBrand()
    {
        // The emblem and the name, spread out in wide capitals, centred in
        // the free space right of the transfer buttons; the maker and the
        // kind of device underneath, on one baseline.
        constexpr double kLetterGap = 5, kEmblemRadius = 21, kEmblemGap = 16;
        const wxString name = "TESSEL";
        m_gc.SetFont(LegendFont(30), wxColour(46, 48, 54));
        std::vector<double> widths;
        double nameWidth = -kLetterGap;
        for (const wxUniChar letter : name)
        {
            double width = 0, height = 0;
            m_gc.GetTextExtent(wxString(letter), &width, &height);
            widths.push_back(width);
            nameWidth += width + kLetterGap;
        }
        const double left = std::round((600 + 904 - (2 * kEmblemRadius + kEmblemGap + nameWidth)) / 2);
        CEmblem::Draw(m_gc, left + kEmblemRadius, 316, kEmblemRadius);
        const double nameLeft = left + 2 * kEmblemRadius + kEmblemGap;
        double x = nameLeft;
        for (size_t i = 0; i < widths.size(); ++i)
        {
            m_gc.DrawText(wxString(name[i]), x, 292);
            x += widths[i] + kLetterGap;
        }

        constexpr double kBaseline = 341;
        const auto drawOnBaseline = [&](const wxString& text, double x, bool alignRight) {
            double width = 0, height = 0, descent = 0, leading = 0;
            m_gc.GetTextExtent(text, &width, &height, &descent, &leading);
            m_gc.DrawText(text, alignRight ? x - width : x, kBaseline - (height - descent));
        };
        m_gc.SetFont(LegendFont(11, false), kLegend);
        drawOnBaseline("Brelmark", nameLeft + 1, false);
        m_gc.SetFont(LegendFont(8), wxColour(120, 123, 130));
        drawOnBaseline("MIDI CONTROLLER", nameLeft + nameWidth, true);
    }

    CPictureCanvas& m_canvas;
    wxGraphicsContext& m_gc;
};

// The plate: light aluminium, a touch darker towards the player, with a
// fine horizontal grain. Drawn before the graphics context so that it
// starts from it.
wxImage MakePlate()
{
    wxImage plate(CBackgroundPicture::kWidth, CBackgroundPicture::kHeight);
    std::minstd_rand grain(1977);
    std::uniform_real_distribution<double> rowShade(-1.6, 1.6);
    std::uniform_real_distribution<double> pixelShade(-1.2, 1.2);
    for (int y = 0; y < plate.GetHeight(); ++y)
    {
        const double row = 235 - 20.0 * y / plate.GetHeight() + rowShade(grain);
        for (int x = 0; x < plate.GetWidth(); ++x)
        {
            const double level = row + pixelShade(grain);
            plate.SetRGB(x, y, static_cast<unsigned char>(level), static_cast<unsigned char>(level + 1),
                         static_cast<unsigned char>(level + 3));
        }
    }
    return plate;
}
}

wxImage CBackgroundPicture::Make()
{
    CPictureCanvas canvas(MakePlate());
    CPanelPainter(canvas).Paint();
    return canvas.Finish();
}
