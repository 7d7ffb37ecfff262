#pragma once

#include <functional>

class wxDataViewListCtrl;

// What the toolkit's list does not do itself for its rows. Where the
// toolkit's libraries are not at hand, no Ctrl+click is seen, a current row
// is only selected, and none is found.

// Ctrl and a click of the primary mouse button on a row: clicked gets the
// row once the button is up again, and the click goes no further (the list
// does not toggle the row's selection for it). The list alone turns such a
// click into a selection change only when it has the keyboard focus
// already, so the first Ctrl+click on a list that has not would be lost;
// and it gives no mouse events of its own.
void BindCtrlClickOnRows(wxDataViewListCtrl& list, std::function<void(int row)> clicked);

// Makes row the list's selected row and the one the arrow keys go on from.
// The toolkit's own current item is a note of its own that the keys do not
// follow.
void SetCurrentRow(wxDataViewListCtrl& list, int row);
// The row the arrow keys go on from; -1 for none.
int GetCurrentRow(const wxDataViewListCtrl& list);
