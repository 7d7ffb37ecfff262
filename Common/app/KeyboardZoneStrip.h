#pragma once

#include "Common/model/KeyboardZone.h"

#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

#include <array>
#include <functional>

class wxDC;

// Where the keys of the keyboard picture are, measured from the picture's
// brightness (its red channel: light above 100, dark below 100).
struct CKeyboardGeometry
{
    // Reads only pixels inside the picture, whatever it shows.
    static CKeyboardGeometry Measure(const wxImage& picture);

    // The note under x in the key tops (the black-key rows), capped at 127.
    int NoteAtX(int x) const;
    // The white key under x, below the black keys.
    int WhiteNoteAtX(int x) const;
    // The right edge of a note's top area (notes outside 0..127 are taken
    // as the nearest of them).
    int NoteToX(int note) const;

    int CTopWidth = 0;      // light run at the start of the top row
    int BlackKeyWidth = 0;  // the dark run after it
    int DTopWidth = 0;      // the light run after that
    int BlackKeyHeight = 0; // dark run down column DTopWidth + BlackKeyWidth
    int WhiteKeyPitch = 1;  // 1 + the light run at the start of row BlackKeyHeight
    int OctaveWidth = 7;
    // The right edge of each semitone's top area within the octave.
    std::array<int, 12> KeyEdges{};

    // The key edges that follow from the first octave's three measured
    // widths: C top, black key, D top.
    static constexpr std::array<int, 12> KeyEdgesFor(int c, int b, int d)
    {
        return {c,
                c + b,
                c + b + d,
                c + 2 * b + d,
                2 * c + 2 * b + d,
                3 * c + 2 * b + d + 1,
                3 * c + 3 * b + d + 1,
                3 * c + 3 * b + 2 * d + 1,
                3 * c + 4 * b + 2 * d + 1,
                3 * c + 4 * b + 3 * d + 1,
                3 * c + 5 * b + 3 * d + 1,
                4 * c + 5 * b + 3 * d + 1};
    }
};

// The keyboard picture with the template's four zones drawn over it as
// bars with handles; the user drags a bar's ends or the whole bar. Not a
// window: the device panel owns it, draws it and forwards the mouse in
// strip coordinates. A drag works on a copy; the template changes only
// through the command submitted when the drag ends.
class CKeyboardZoneStrip
{
public:
    static constexpr int kZoneCount = 4;

    // Finds a resource file by name and extension; empty when there is none.
    using ResourceLookup = std::function<wxString(const wxString& name, const wxString& extension)>;

    // Loads the keyboard picture (any image type) and, when it loads, the
    // handle images "zoneleft", "zoneleftgrey", "zoneright" and
    // "zonerightgrey" (PNG, stopping at the first missing one) through the
    // lookup, the application's resources when none is given. A missing
    // picture leaves the strip empty; nothing is reported.
    explicit CKeyboardZoneStrip(const wxString& keyboardPath, ResourceLookup lookup = {});
    CKeyboardZoneStrip(const CKeyboardZoneStrip&) = delete;
    CKeyboardZoneStrip& operator=(const CKeyboardZoneStrip&) = delete;

    bool HasPicture() const { return m_keyboard.IsOk(); }
    wxSize GetSize() const;
    const wxBitmap& GetKeyboardBitmap() const { return m_keyboard; }
    const CKeyboardGeometry& GetGeometry() const { return m_geometry; }

    // The current template's zones (not owned); set again for every template
    // shown. A drag of a zone replaced so ends without an edit.
    void SetZone(CKeyboardZone* zone, int index);
    // The working copy for the zone being dragged, else the stored zone.
    CKeyboardZone* GetShownZone(int index);
    const CKeyboardZone* GetShownZone(int index) const;
    // The zone being dragged, or -1.
    int GetDraggedZone() const { return m_dragIndex; }

    // Draws the bitmap (not masked) when it exists.
    bool DrawBitmap(const wxBitmap& bitmap, wxDC& dc, const wxPoint& point) const;
    // Draws the four zone bars below each other from origin; false without
    // a keyboard picture.
    bool Draw(wxDC& dc, const wxPoint& origin) const;

    // The zone whose bar is under the point, or -1.
    int ZoneAtPoint(const wxPoint& point) const;
    bool IsOverZone(const wxPoint& point) const { return ZoneAtPoint(point) >= 0; }
    // The note under the point, or -1 outside the picture.
    int NoteAtPoint(const wxPoint& point) const;

    // Starts dragging the low end, the high end or the whole of the zone
    // under the point.
    void BeginDrag(const wxPoint& point);
    // Moves the drag to x; true (and a redraw requested) when the zone changed.
    bool Drag(int x);
    // Submits the dragged zone when it changed, and ends the drag.
    void EndDrag();
    // Opens the zone under the point for editing when zones are switched on.
    bool OnDoubleClick(const wxPoint& point);
    // Opens the keyboard zone dialog for zone index (0..3).
    void EditZone(int index);

    // Played notes change nothing on the strip.
    void OnNoteOn(int /*note*/, int /*velocity*/) {}
    void OnNoteOff(int /*note*/, int /*velocity*/) {}

private:
    enum class DragMode
    {
        LowEnd,
        HighEnd,
        WholeZone,
    };

    void DrawZone(const CKeyboardZone& zone, wxDC& dc, const wxPoint& point) const;
    // The x of a bar's left end and of its right end's note edge.
    int BarLeft(const CKeyboardZone& zone) const;
    int BarRight(const CKeyboardZone& zone) const;
    int HandleHeight() const;
    int HandleWidth() const;
    bool DragLowEnd(int note);
    bool DragHighEnd(int note);
    bool DragWholeZone(int note);

    wxBitmap m_keyboard;
    wxBitmap m_zoneLeft;
    wxBitmap m_zoneLeftGrey;
    wxBitmap m_zoneRight;
    wxBitmap m_zoneRightGrey;
    CKeyboardGeometry m_geometry;
    std::array<CKeyboardZone*, kZoneCount> m_zones{};
    int m_dragIndex = -1;
    CKeyboardZone m_work;
    int m_anchor = -1;
    DragMode m_dragMode = DragMode::LowEnd;
};
