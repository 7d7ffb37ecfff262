#pragma once

#include <vector>

#include <wx/string.h>

// The application-wide history of words seen in control names, kept for
// completing names as they are typed. Most recent word last; no two entries
// differ only in case. A copy of the entries, in that order.
std::vector<wxString> AutoCompleteHistory();

// Adds one word, trailing white space removed; words of two characters or
// fewer are ignored, and a word already present moves to the end.
void AddAutoCompleteWord(const wxString& text);
// Adds a whole name, then each of its words when it has more than one.
void AddAutoCompleteText(const wxString& text);

// Empties the history (tests start from a known state).
void ClearAutoCompleteHistory();
