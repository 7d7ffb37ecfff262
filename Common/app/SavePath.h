#pragma once

#include <wx/string.h>

// Where a file chosen in a save dialog for files that end in extension
// (".syx", ".blk") is written: trailing white space removed, and the
// extension added unless the file's name (not its folder) already holds it,
// in any case. Every save path asks about, and writes, this path.
wxString SavePathWithExtension(const wxString& chosen, const wxString& extension);
