#include "Common/dialogs/TextValidators.h"

#include "Common/app/EditorApp.h"
#include "Common/dialogs/IntegerText.h"

#include <wx/textentry.h>

wxIMPLEMENT_ABSTRACT_CLASS(CKeyFilterValidator, wxTextValidator);
wxIMPLEMENT_DYNAMIC_CLASS(CNumberValidator, CKeyFilterValidator);
wxIMPLEMENT_DYNAMIC_CLASS(CNameValidator, CKeyFilterValidator);

namespace
{
// "0" to "?": the digits and ":;<=>?".
wxString DigitsAndAfter()
{
    wxString chars;
    for (char c = '0'; c <= '?'; ++c)
        chars += c;
    return chars;
}

wxString NameCharacters()
{
    wxString chars = DigitsAndAfter();
    for (char c = 'A'; c <= 'Z'; ++c)
        chars += c;
    for (char c = 'a'; c <= 'z'; ++c)
        chars += c;
    return chars + " !#$%&'()*+,-./:;<>?@\"=";
}
} // namespace

CKeyFilterValidator::CKeyFilterValidator(const wxString& includes, wxString* target)
    : wxTextValidator(wxFILTER_INCLUDE_CHAR_LIST, target)
{
    SetCharIncludes(includes);
    Bind(wxEVT_CHAR, &CKeyFilterValidator::OnChar, this);
}

CKeyFilterValidator::CKeyFilterValidator(const CKeyFilterValidator& other) : wxTextValidator(other)
{
    // Bindings are not copied with the validator.
    Bind(wxEVT_CHAR, &CKeyFilterValidator::OnChar, this);
}

void CKeyFilterValidator::OnChar(wxKeyEvent& event)
{
    const wxChar character = event.GetUnicodeKey();
    wxTextEntry* field = GetTextEntry();
    // Special keys have no character; control keys and delete pass too.
    if (!field || character == WXK_NONE || character < WXK_SPACE || character == WXK_DELETE)
    {
        event.Skip();
        return;
    }
    if (!IsValidChar(character) || !Takes(*field, character))
    {
        CEditorApp::Beep();
        return;
    }
    event.Skip();
}

CNumberValidator::CNumberValidator(wxString* target) : CKeyFilterValidator(DigitsAndAfter() + "-", target)
{
}

bool CNumberValidator::Takes(const wxTextEntry& field, wxUniChar character) const
{
    const wxString text = field.GetValue();
    if (character == '-' && text.Contains("-"))
        return false;
    long from = 0;
    long to = 0;
    field.GetSelection(&from, &to);
    const wxString result = text.Left(static_cast<std::size_t>(from)) + character +
                            text.Mid(static_cast<std::size_t>(to));
    return ReadInteger(result).has_value();
}

CNameValidator::CNameValidator(int maxLength, wxString* target)
    : CKeyFilterValidator(NameCharacters(), target), m_maxLength(maxLength)
{
}

bool CNameValidator::Takes(const wxTextEntry& field, wxUniChar) const
{
    long from = 0;
    long to = 0;
    field.GetSelection(&from, &to);
    const bool selection = from != to;
    return selection || static_cast<int>(field.GetValue().length()) < m_maxLength;
}
