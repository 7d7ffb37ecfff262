#pragma once

#include <wx/image.h>
#include <wx/string.h>

// Loads a picture without the toolkit's error box: a missing or unreadable
// file (or an empty path) gives an image that is not IsOk.
wxImage LoadImageQuietly(const wxString& path, wxBitmapType type = wxBITMAP_TYPE_ANY);
