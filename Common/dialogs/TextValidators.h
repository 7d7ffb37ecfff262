#pragma once

#include <wx/valtext.h>

class wxTextEntry;

// The keystroke filters of the number and name fields. A refused key is
// dropped with the editor's bell; control and special keys always pass.
class CKeyFilterValidator : public wxTextValidator
{
public:
    CKeyFilterValidator(const wxString& includes, wxString* target);
    CKeyFilterValidator(const CKeyFilterValidator& other);

protected:
    // Whether the field takes this printable character.
    virtual bool Takes(const wxTextEntry& field, wxUniChar character) const = 0;

private:
    void OnChar(wxKeyEvent& event);

    wxDECLARE_ABSTRACT_CLASS(CKeyFilterValidator);
};

// Integers: the digits, "-" and the six characters after "9"; a key passes
// only when the text it would make is still a whole integer, so a minus
// sign goes in front of digits and only once.
class CNumberValidator : public CKeyFilterValidator
{
public:
    // Without a target the field's text is transferred nowhere.
    explicit CNumberValidator(wxString* target = nullptr);
    wxObject* Clone() const override { return new CNumberValidator(*this); }

protected:
    bool Takes(const wxTextEntry& field, wxUniChar character) const override;

    wxDECLARE_DYNAMIC_CLASS(CNumberValidator);
};

// Names: printable ASCII but for the backquote, backslash, brackets,
// braces, "^", "_", "|" and "~", and at most maxLength characters (a
// selection can still be typed over). Text that comes in any other way (a
// paste, a drop) is cut to what typing it would have left, with the bell,
// so that the field holds only what a name can keep.
class CNameValidator : public CKeyFilterValidator
{
public:
    explicit CNameValidator(int maxLength = 16, wxString* target = nullptr);
    CNameValidator(const CNameValidator& other);
    wxObject* Clone() const override { return new CNameValidator(*this); }
    void SetWindow(wxWindow* window) override;
    bool TransferToWindow() override;
    int GetMaxLength() const { return m_maxLength; }

protected:
    bool Takes(const wxTextEntry& field, wxUniChar character) const override;

private:
    void BindFitting();
    void Remember();
    void RememberText(wxEvent& event);
    void OnText(wxCommandEvent& event);

    int m_maxLength;
    // The field's text and selection before the change in hand: what came
    // in is told apart from what was there, which keeps whatever a stored
    // name holds.
    wxString m_before;
    long m_selectedFrom = 0;
    long m_selectedTo = 0;
    // The program is putting its own value in, which is no paste.
    bool m_setting = false;

    wxDECLARE_DYNAMIC_CLASS(CNameValidator);
};
