#pragma once

class wxWindow;

// Takes a dialog control out of its layout: with hide, the control is hidden
// and, when it sits in a sizer, detached from it so that it takes no space.
// Without hide nothing happens.
void HideControl(wxWindow* window, bool hide);
