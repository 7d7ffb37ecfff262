#pragma once

#include <wx/event.h>
#include <wx/textctrl.h>

// Text put into a field in place of its selection, as a paste puts it: after
// the key that asks for it and in one piece, with no key for each
// character.
inline void PasteText(wxTextCtrl* field, const wxString& text)
{
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = 'V';
    key.m_controlDown = true;
    key.SetEventObject(field);
    field->ProcessWindowEvent(key);
    field->WriteText(text);
}
