#include "Common/dialogs/TextValidators.h"

#include "Common/app/EditorApp.h"
#include "Common/dialogs/IntegerText.h"

#include <wx/textentry.h>

#include <algorithm>
#include <initializer_list>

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

// What one change of a field's text put in: the characters from From to To
// of the new text, in place of Replaced characters of the old one.
struct Insertion
{
    std::size_t From;
    std::size_t To;
    std::size_t Replaced;
};

// A paste or a key puts its text in place of the selection the field had.
// Text that came in elsewhere (dropped, or pasted with the middle button)
// is told by the longest ends the two texts share.
Insertion FindInsertion(const wxString& before, long selectedFrom, long selectedTo, const wxString& after)
{
    const std::size_t from = static_cast<std::size_t>(std::max(selectedFrom, 0L));
    const std::size_t to = static_cast<std::size_t>(std::max(selectedTo, 0L));
    if (from <= to && to <= before.length() && after.length() >= from + (before.length() - to) &&
        after.StartsWith(before.Left(from)) && after.EndsWith(before.Mid(to)))
        return {from, after.length() - (before.length() - to), to - from};
    const std::size_t shorter = std::min(before.length(), after.length());
    std::size_t prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < shorter - prefix && before[before.length() - 1 - suffix] == after[after.length() - 1 - suffix])
        ++suffix;
    return {prefix, after.length() - suffix, before.length() - suffix - prefix};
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
    BindFitting();
}

CNameValidator::CNameValidator(const CNameValidator& other)
    : CKeyFilterValidator(other), m_maxLength(other.m_maxLength)
{
    BindFitting();
}

void CNameValidator::BindFitting()
{
    Bind(wxEVT_TEXT, &CNameValidator::OnText, this);
    // The program sets the field without a text event; whatever a person
    // does next starts from what the field shows then.
    for (const wxEventType type : std::initializer_list<wxEventType>{wxEVT_IDLE, wxEVT_SET_FOCUS, wxEVT_KEY_DOWN,
                                                                     wxEVT_LEFT_DOWN, wxEVT_MIDDLE_DOWN, wxEVT_RIGHT_DOWN})
        Bind(type, &CNameValidator::RememberText, this);
}

void CNameValidator::SetWindow(wxWindow* window)
{
    CKeyFilterValidator::SetWindow(window);
    Remember();
}

bool CNameValidator::TransferToWindow()
{
    m_setting = true;
    const bool done = CKeyFilterValidator::TransferToWindow();
    m_setting = false;
    Remember();
    return done;
}

void CNameValidator::Remember()
{
    if (const wxTextEntry* field = GetTextEntry())
    {
        m_before = field->GetValue();
        field->GetSelection(&m_selectedFrom, &m_selectedTo);
    }
}

void CNameValidator::RememberText(wxEvent& event)
{
    Remember();
    event.Skip();
}

void CNameValidator::OnText(wxCommandEvent& event)
{
    event.Skip();
    wxTextEntry* field = GetTextEntry();
    if (!field)
        return;
    const wxString after = field->GetValue();
    if (m_setting)
    {
        Remember();
        return;
    }
    const Insertion in = FindInsertion(m_before, m_selectedFrom, m_selectedTo, after);
    // As the same characters typed one by one: refused ones go, and once
    // the field is full the rest goes; the first one typed over a
    // selection always goes in.
    const std::size_t others = after.length() - (in.To - in.From);
    const std::size_t length = static_cast<std::size_t>(std::max(m_maxLength, 0));
    std::size_t room = length > others ? length - others : 0;
    if (in.Replaced > 0)
        room = std::max<std::size_t>(room, 1);
    wxString kept;
    for (std::size_t i = in.From; i < in.To; ++i)
    {
        if (kept.length() < room && IsValidChar(after[i]))
            kept += after[i];
    }
    if (kept.length() != in.To - in.From)
    {
        // With nothing kept, a selection stays, as it does under a refused key.
        const wxString put = kept.empty() ? m_before.Mid(in.From, in.Replaced) : kept;
        const wxString fitted = after.Left(in.From) + put + after.Mid(in.To);
        field->ChangeValue(fitted);
        const long from = static_cast<long>(in.From);
        if (kept.empty())
            field->SetSelection(from, from + static_cast<long>(put.length()));
        else
            field->SetInsertionPoint(from + static_cast<long>(kept.length()));
        event.SetString(fitted);
        CEditorApp::Beep();
    }
    Remember();
}

bool CNameValidator::Takes(const wxTextEntry& field, wxUniChar) const
{
    long from = 0;
    long to = 0;
    field.GetSelection(&from, &to);
    const bool selection = from != to;
    return selection || static_cast<int>(field.GetValue().length()) < m_maxLength;
}
