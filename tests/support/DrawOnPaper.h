#pragma once

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <functional>

// What a drawing leaves on a white bitmap of this size.
inline wxImage DrawOnPaper(const wxSize& size, const std::function<void(wxDC&)>& draw)
{
    wxBitmap bitmap(size);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        draw(dc);
    }
    return bitmap.ConvertToImage();
}
