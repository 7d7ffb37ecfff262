#pragma once

#include <wx/string.h>

class wxChoice;

// Choices whose items stand for numbers (a control type, a group): each
// item carries its number as client data.
void AppendValue(wxChoice* choice, const wxString& text, int value);
// The number of an item; -1 for no item.
int GetValue(const wxChoice* choice, int item);
int GetSelectedValue(const wxChoice* choice);
// Selects the item at index when there is one; the selection afterwards.
int SelectIndex(wxChoice* choice, int index);
// Selects the first item carrying the number; false, and the selection
// left as it was, when none does.
bool SelectValue(wxChoice* choice, int value);
