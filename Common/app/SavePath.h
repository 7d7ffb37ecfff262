#pragma once

#include <wx/string.h>

#include <optional>

// Where a file chosen in a save dialog for files that end in extension
// (".syx", ".blk") is written: trailing white space removed, and the
// extension added unless the file's name (not its folder) already ends with
// it, in any case; a dot at the end stands for the extension's own. Nothing
// when the name holds nothing before the extension but blanks and dots: a
// file a person would not find. Every save path asks about, and writes,
// this path.
std::optional<wxString> SavePathWithExtension(const wxString& chosen, const wxString& extension);
