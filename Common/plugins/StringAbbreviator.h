#pragma once

#include <map>
#include <vector>

#include <wx/string.h>

// Shortens names to the device's display width in a fixed, predictable way:
// dictionary abbreviations and dropped vowels first, then leading words cut
// to their initials.
class StringAbbreviator
{
public:
    using WordList = std::vector<wxString>;

    // Stores the abbreviation under the lower-case word; a word already
    // present keeps its first abbreviation.
    void AddAbbreviation(const wxString& word, const wxString& abbreviation);

    // The n-th word in key order; empty past the end.
    wxString GetWord(int n) const;
    int GetSize() const { return static_cast<int>(m_dictionary.size()); }

    // The stored abbreviation whatever the word's case, else the word itself.
    wxString LookUp(const wxString& word) const;
    // LookUp; a word without an abbreviation loses its interior lower-case vowels.
    wxString AbbreviateWord(const wxString& word) const;

    // The first character, any digits among the rest, and ".".
    static wxString ShortenWord(const wxString& word);
    // Splits at blanks only; runs of blanks give no empty words.
    static WordList SplitWords(const wxString& text);
    // The length the words will have once joined in the given mode.
    static int GetTotalLength(const WordList& words, int mode);

    // Mode 0 joins words with blanks, mode 1 joins capitalised words
    // without separators. A negative maxLen leaves the text as it is.
    wxString Abbreviate(const wxString& text, int maxLen, int mode) const;

private:
    // Keys compare by character code, which orders them as their bytes.
    std::map<wxString, wxString> m_dictionary;
};

// The application's dictionary of music-technology abbreviations.
void AddStandardAbbreviations(StringAbbreviator& abbreviator);
