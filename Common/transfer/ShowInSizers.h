#pragma once

#include <initializer_list>

class wxDialog;
class wxWindow;

// Shows or hides a dialog's controls where they stand in its sizers, then
// lays the dialog out again, fits it to its sizer and repaints it: the
// progress line of the operating-system update dialog.
void ShowInSizers(wxDialog& dialog, std::initializer_list<wxWindow*> controls, bool show);
