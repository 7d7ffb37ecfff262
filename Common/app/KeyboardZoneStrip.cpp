#include "Common/app/KeyboardZoneStrip.h"

#include "Common/Resources/ResourcePath.h"
#include "Common/app/LoadImageQuietly.h"
#include "Common/model/IEditorHost.h"
#include "Common/model/SetKeyboardZoneCommand.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

#include <algorithm>
#include <memory>

namespace
{
constexpr int kHandleSlack = 8; // a bar can be caught this far beyond its ends
constexpr int kBarGap = 2;
const wxColour kActiveColour(255, 0, 0);
const wxColour kInactiveColour(153, 153, 153);

int ClampNote(int note)
{
    return std::clamp(note, 0, 127);
}

// A missing picture is not reported.
wxBitmap LoadBitmap(const wxString& path, wxBitmapType type)
{
    const wxImage image = LoadImageQuietly(path, type);
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}
} // namespace

CKeyboardGeometry CKeyboardGeometry::Measure(const wxImage& picture)
{
    CKeyboardGeometry g;
    if (picture.IsOk())
    {
        const int width = picture.GetWidth();
        const int height = picture.GetHeight();
        const unsigned char* rgb = picture.GetData();
        auto red = [&](int x, int y) { return rgb[(static_cast<size_t>(y) * width + x) * 3]; };
        auto light = [&](int x, int y) { return red(x, y) > 100; };
        auto dark = [&](int x, int y) { return red(x, y) < 100; };

        int x = 0;
        auto runAlongTopRow = [&](auto&& test) {
            const int start = x;
            while (x < width && test(x, 0))
                ++x;
            return x - start;
        };
        g.CTopWidth = runAlongTopRow(light);
        g.BlackKeyWidth = runAlongTopRow(dark);
        g.DTopWidth = runAlongTopRow(light);

        const int column = g.DTopWidth + g.BlackKeyWidth;
        int y = 0;
        if (column < width)
        {
            while (y < height && dark(column, y))
                ++y;
        }
        g.BlackKeyHeight = y;

        int lightRun = 0;
        if (g.BlackKeyHeight < height)
        {
            while (lightRun < width && light(lightRun, g.BlackKeyHeight))
                ++lightRun;
        }
        g.WhiteKeyPitch = 1 + lightRun;
    }

    g.OctaveWidth = 7 * g.WhiteKeyPitch;
    g.KeyEdges = KeyEdgesFor(g.CTopWidth, g.BlackKeyWidth, g.DTopWidth);
    return g;
}

int CKeyboardGeometry::NoteAtX(int x) const
{
    const int octave = x / WhiteKeyPitch / 7;
    const int within = x - 7 * WhiteKeyPitch * octave;
    int semitone = 0;
    while (semitone < 11 && KeyEdges[semitone] <= within)
        ++semitone;
    return std::min(semitone + 12 * octave, 127);
}

int CKeyboardGeometry::WhiteNoteAtX(int x) const
{
    static const int whiteNotes[7] = {0, 2, 4, 5, 7, 9, 11};
    const int key = x / WhiteKeyPitch;
    // Floor division keeps the table index in range left of the picture.
    const int octave = key >= 0 ? key / 7 : (key - 6) / 7;
    return whiteNotes[key - 7 * octave] + 12 * octave;
}

int CKeyboardGeometry::NoteToX(int note) const
{
    note = ClampNote(note);
    return OctaveWidth * (note / 12) + KeyEdges[note % 12];
}

CKeyboardZoneStrip::CKeyboardZoneStrip(const wxString& keyboardPath, ResourceLookup lookup)
{
    const wxImage picture = LoadImageQuietly(keyboardPath);
    if (!picture.IsOk())
        return;
    m_geometry = CKeyboardGeometry::Measure(picture);
    m_keyboard = wxBitmap(picture);

    if (!lookup)
        lookup = GetResourcePath;
    for (auto [bitmap, name] : {std::pair{&m_zoneLeft, "zoneleft"}, std::pair{&m_zoneLeftGrey, "zoneleftgrey"},
                                std::pair{&m_zoneRight, "zoneright"}, std::pair{&m_zoneRightGrey, "zonerightgrey"}})
    {
        *bitmap = LoadBitmap(lookup(name, "png"), wxBITMAP_TYPE_PNG);
        if (!bitmap->IsOk())
            break;
    }
}

wxSize CKeyboardZoneStrip::GetSize() const
{
    return HasPicture() ? m_keyboard.GetSize() : wxSize(0, 0);
}

void CKeyboardZoneStrip::SetZone(CKeyboardZone* zone, int index)
{
    if (index < 0 || index >= kZoneCount)
        return;
    // A drag of the zone replaced (another template is shown) ends without
    // an edit: it belongs to a zone no longer shown.
    if (index == m_dragIndex && zone != m_zones[index])
        m_dragIndex = -1;
    m_zones[index] = zone;
}

CKeyboardZone* CKeyboardZoneStrip::GetShownZone(int index)
{
    if (index < 0 || index >= kZoneCount)
        return nullptr;
    return index == m_dragIndex ? &m_work : m_zones[index];
}

const CKeyboardZone* CKeyboardZoneStrip::GetShownZone(int index) const
{
    return const_cast<CKeyboardZoneStrip*>(this)->GetShownZone(index);
}

int CKeyboardZoneStrip::HandleHeight() const
{
    return m_zoneLeft.IsOk() ? m_zoneLeft.GetHeight() : 0;
}

int CKeyboardZoneStrip::HandleWidth() const
{
    return m_zoneLeft.IsOk() ? m_zoneLeft.GetWidth() : 0;
}

int CKeyboardZoneStrip::BarLeft(const CKeyboardZone& zone) const
{
    return m_geometry.NoteToX(zone.LowNote) - m_geometry.DTopWidth;
}

int CKeyboardZoneStrip::BarRight(const CKeyboardZone& zone) const
{
    return m_geometry.NoteToX(zone.HighNote);
}

bool CKeyboardZoneStrip::DrawBitmap(const wxBitmap& bitmap, wxDC& dc, const wxPoint& point) const
{
    if (!bitmap.IsOk())
        return false;
    dc.DrawBitmap(bitmap, point, false);
    return true;
}

bool CKeyboardZoneStrip::Draw(wxDC& dc, const wxPoint& origin) const
{
    if (!HasPicture())
        return false;
    const int h = HandleHeight();
    for (int i = 0; i < kZoneCount; ++i)
    {
        if (const CKeyboardZone* zone = GetShownZone(i))
            DrawZone(*zone, dc, origin + wxPoint(0, kBarGap + i * (h + kBarGap)));
    }
    return true;
}

void CKeyboardZoneStrip::DrawZone(const CKeyboardZone& zone, wxDC& dc, const wxPoint& point) const
{
    const int left = point.x + BarLeft(zone);
    // Both ends sit the width of a D key's top left of their note edges.
    const int right = point.x + BarRight(zone) - m_geometry.DTopWidth;
    const bool active = zone.IsActive();
    const wxColour& colour = active ? kActiveColour : kInactiveColour;
    const int barHeight = HandleHeight() - 2;
    if (right > left && barHeight > 0)
    {
        dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
        dc.SetPen(wxPen(colour, 0));
        dc.DrawRectangle(left, point.y + 1, right - left, barHeight);
    }
    DrawBitmap(active ? m_zoneLeft : m_zoneLeftGrey, dc, wxPoint(left, point.y));
    DrawBitmap(active ? m_zoneRight : m_zoneRightGrey, dc, wxPoint(right, point.y));
}

int CKeyboardZoneStrip::ZoneAtPoint(const wxPoint& point) const
{
    const wxSize size = GetSize();
    if (point.x < 0 || point.y < 0 || point.x >= size.x || point.y >= size.y || point.y <= 1)
        return -1;
    const int h = HandleHeight();
    for (int i = kZoneCount - 1; i >= 0; --i)
    {
        const int top = kBarGap + i * (h + kBarGap);
        if (point.y < top || point.y > top + h)
            continue;
        const CKeyboardZone* zone = GetShownZone(i);
        if (!zone)
            return -1;
        const bool hit = BarLeft(*zone) - kHandleSlack <= point.x && point.x <= BarRight(*zone) + kHandleSlack;
        return hit ? i : -1;
    }
    return -1;
}

int CKeyboardZoneStrip::NoteAtPoint(const wxPoint& point) const
{
    const wxSize size = GetSize();
    if (point.x < 0 || point.y < 0 || point.x >= size.x || point.y >= size.y)
        return -1;
    if (point.y >= m_geometry.BlackKeyHeight)
        return m_geometry.WhiteNoteAtX(point.x);
    return m_geometry.NoteAtX(point.x);
}

void CKeyboardZoneStrip::BeginDrag(const wxPoint& point)
{
    const int index = ZoneAtPoint(point);
    if (index < 0 || !m_zones[index])
        return;
    const CKeyboardZone& zone = *m_zones[index];
    m_work = zone;
    m_dragIndex = index;

    if (zone.LowNote == zone.HighNote)
    {
        // A one-note bar has no middle: pull it towards the wider side.
        m_dragMode = zone.HighNote <= 64 ? DragMode::HighEnd : DragMode::LowEnd;
        return;
    }
    const int left = BarLeft(zone);
    const int right = BarRight(zone);
    const int w = HandleWidth();
    const int inner = (right - w) - w - left;
    const int margin = inner > 15 ? 8 : inner / 2;
    if (point.x < left + w + margin)
        m_dragMode = DragMode::LowEnd;
    else if (point.x > right - w - margin)
        m_dragMode = DragMode::HighEnd;
    else
    {
        m_dragMode = DragMode::WholeZone;
        m_anchor = m_geometry.NoteAtX(point.x);
    }
}

bool CKeyboardZoneStrip::Drag(int x)
{
    if (m_dragIndex < 0)
        return false;
    const int note = m_geometry.NoteAtX(x);
    bool changed = false;
    switch (m_dragMode)
    {
    case DragMode::LowEnd:
        changed = DragLowEnd(ClampNote(note));
        break;
    case DragMode::HighEnd:
        changed = DragHighEnd(ClampNote(note));
        break;
    case DragMode::WholeZone:
        changed = DragWholeZone(note);
        break;
    }
    if (changed)
        GetEditorHost().RequestRedraw();
    return changed;
}

bool CKeyboardZoneStrip::DragLowEnd(int note)
{
    if (note == m_work.LowNote)
        return false;
    const int before = m_work.LowNote;
    m_work.LowNote = std::min(note, m_work.HighNote);
    return m_work.LowNote != before;
}

bool CKeyboardZoneStrip::DragHighEnd(int note)
{
    if (note == m_work.HighNote)
        return false;
    const int before = m_work.HighNote;
    m_work.HighNote = std::max(note, m_work.LowNote);
    return m_work.HighNote != before;
}

bool CKeyboardZoneStrip::DragWholeZone(int note)
{
    if (note == m_anchor)
        return false;
    const CKeyboardZone before = m_work;
    const int delta = note - m_anchor;
    // The bar keeps its width: at the keyboard's ends it stops moving.
    if (delta <= 0)
    {
        const int low = std::max(0, m_work.LowNote + delta);
        if (m_work.HighNote >= low)
        {
            const int high = m_work.HighNote + (low - m_work.LowNote);
            m_work.LowNote = low;
            if (high >= low && high < 128)
                m_work.HighNote = high;
        }
    }
    else
    {
        const int high = std::min(127, m_work.HighNote + delta);
        if (high >= m_work.LowNote)
        {
            const int low = m_work.LowNote + (high - m_work.HighNote);
            m_work.HighNote = high;
            if (low <= high && low >= 0)
                m_work.LowNote = low;
        }
    }
    if (note >= 0 && note <= 127)
        m_anchor = note;
    return m_work != before;
}

void CKeyboardZoneStrip::EndDrag()
{
    if (m_dragIndex >= 0)
    {
        CKeyboardZone* zone = m_zones[m_dragIndex];
        if (zone && m_work != *zone)
            GetEditorHost().SubmitCommand(GetEditorHost().FindZoneOwner(*zone),
                                          std::make_unique<CSetKeyboardZoneCommand>(*zone, m_work));
    }
    m_dragIndex = -1;
}

bool CKeyboardZoneStrip::OnDoubleClick(const wxPoint& point)
{
    if (!GetEditorHost().AreKeyboardZonesEnabled())
        return false;
    const int index = ZoneAtPoint(point);
    if (index < 0)
        return false;
    EditZone(index);
    return true;
}

void CKeyboardZoneStrip::EditZone(int index)
{
    if (index < 0 || index >= kZoneCount || !m_zones[index])
        return;
    GetEditorHost().EditKeyboardZone(*m_zones[index], wxString::Format("Keyboard zone %d settings", index + 1));
}
