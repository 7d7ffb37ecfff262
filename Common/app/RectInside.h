#pragma once

#include <wx/gdicmn.h>

// True when a is not empty and lies wholly inside b; edges may touch.
bool IsRectInside(const wxRect& a, const wxRect& b);
