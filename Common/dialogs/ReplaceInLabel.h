#pragma once

#include <wx/string.h>

class wxWindow;

// Puts to in place of every occurrence of from in the window's label.
void ReplaceInLabel(wxWindow* window, const wxString& from, const wxString& to);
