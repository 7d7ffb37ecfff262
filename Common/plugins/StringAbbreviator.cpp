#include "Common/plugins/StringAbbreviator.h"

#include <algorithm>

namespace
{
const wxString kDigits = "0123456789";
const wxString kTrimSet = " \n\t";

bool IsDigit(wxUniChar c)
{
    return kDigits.find(c) != wxString::npos;
}

bool IsAllDigits(const wxString& word)
{
    return std::all_of(word.begin(), word.end(), IsDigit);
}

bool HasDigit(const wxString& word)
{
    return std::any_of(word.begin(), word.end(), IsDigit);
}

bool EndsWith(const wxString& word, wxUniChar c)
{
    return !word.empty() && word.Last() == c;
}

bool IsInteriorVowel(wxUniChar c)
{
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}
} // namespace

void StringAbbreviator::AddAbbreviation(const wxString& word, const wxString& abbreviation)
{
    m_dictionary.emplace(word.Lower(), abbreviation);
}

wxString StringAbbreviator::GetWord(int n) const
{
    if (n < 0 || n >= GetSize())
        return wxString();
    return std::next(m_dictionary.begin(), n)->first;
}

wxString StringAbbreviator::LookUp(const wxString& word) const
{
    const auto found = m_dictionary.find(word.Lower());
    return found == m_dictionary.end() ? word : found->second;
}

wxString StringAbbreviator::AbbreviateWord(const wxString& word) const
{
    const wxString result = LookUp(word);
    if (result != word || word.length() < 3)
        return result;
    wxString stripped(word[0]);
    for (size_t i = 1; i + 1 < word.length(); ++i)
    {
        if (!IsInteriorVowel(word[i]))
            stripped += word[i];
    }
    stripped += word.Last();
    return stripped;
}

wxString StringAbbreviator::ShortenWord(const wxString& word)
{
    if (word.length() <= 1)
        return word;
    wxString initial(word[0]);
    for (size_t i = 1; i < word.length(); ++i)
    {
        if (IsDigit(word[i]))
            initial += word[i];
    }
    return initial + ".";
}

StringAbbreviator::WordList StringAbbreviator::SplitWords(const wxString& text)
{
    WordList words;
    size_t start = 0;
    while (start < text.length())
    {
        size_t end = text.find(' ', start);
        if (end == wxString::npos)
            end = text.length();
        if (end > start)
            words.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

int StringAbbreviator::GetTotalLength(const WordList& words, int mode)
{
    int total = 0;
    for (size_t i = 0; i < words.size(); ++i)
    {
        const wxString& word = words[i];
        total += static_cast<int>(word.length());
        if (mode == 0 && i + 1 < words.size() && !EndsWith(word, '.'))
            ++total;
        else if (mode == 1 && (EndsWith(word, '.') || EndsWith(word, ' ')))
            --total;
    }
    return total;
}

wxString StringAbbreviator::Abbreviate(const wxString& text, int maxLen, int mode) const
{
    if (maxLen < 0 || static_cast<int>(text.length()) <= maxLen)
        return text;

    WordList words = SplitWords(text);

    // A number standing alone belongs to the word before it: Osc 2 -> Osc2.
    for (size_t i = 1; i < words.size();)
    {
        if (IsAllDigits(words[i]) && !IsAllDigits(words[i - 1]))
        {
            words[i - 1] += words[i];
            words.erase(words.begin() + static_cast<std::ptrdiff_t>(i));
        }
        else
        {
            ++i;
        }
    }

    // Abbreviate every word from the left; when that is not enough, the
    // leftmost unabbreviated word gives way to its initial and the rest is
    // tried again.
    const size_t count = words.size();
    const auto fits = [&](const WordList& list) { return GetTotalLength(list, mode) <= maxLen; };
    WordList out = words;
    for (size_t k = 0; k < count; ++k)
    {
        for (size_t i = k; i < count && !fits(out); ++i)
        {
            out[i] = AbbreviateWord(words[i]);
            if (i + 1 == count && EndsWith(out[i], '.'))
                out[i].RemoveLast();
        }
        if (fits(out))
            break;
        std::copy(words.begin() + static_cast<std::ptrdiff_t>(k), words.end(),
                  out.begin() + static_cast<std::ptrdiff_t>(k));
        if (k + 1 < count || HasDigit(words[k]))
            out[k] = ShortenWord(words[k]);
    }

    wxString joined;
    if (mode == 0)
    {
        for (const wxString& word : out)
        {
            joined += word;
            if (!EndsWith(word, ' ') && !EndsWith(word, '.'))
                joined += ' ';
        }
    }
    else if (mode == 1)
    {
        for (const wxString& word : out)
        {
            wxString capitalised = word.Left(1).Upper() + word.Mid(1).Lower();
            if (EndsWith(capitalised, '.') || EndsWith(capitalised, ' '))
                capitalised.RemoveLast();
            joined += capitalised;
        }
    }

    if (static_cast<int>(joined.length()) > maxLen)
        joined.Truncate(static_cast<size_t>(maxLen));
    const size_t first = joined.find_first_not_of(kTrimSet);
    if (first == wxString::npos)
        return wxString();
    const size_t last = joined.find_last_not_of(kTrimSet);
    return joined.substr(first, last - first + 1);
}

void AddStandardAbbreviations(StringAbbreviator& abbreviator)
{
    static const char* const kPairs[][2] = {
        {"filter", "Flt."},       {"frequency", "Freq."},  {"mixer", "Mix."},
        {"velocity", "Vel."},     {"envelope", "Env."},    {"portamento", "Port."},
        {"operator", "Op."},      {"oscillator", "Osc."},  {"timbre", "Tmb"},
        {"effect", "FX"},         {"unison", "Uni."},      {"cutoff", "Cut."},
        {"resonance", "Res."},    {"attack", "Atk."},      {"decay", "Dec."},
        {"sustain", "Sus."},      {"release", "Rel."},     {"sense", "Sen."},
        {"bypass", "Byp."},       {"mono", "Mno"},         {"monitor", "Mon."},
        {"select", "Sel."},       {"delete", "Del."},      {"auto", "Aut."},
        {"metronome", "Metro"},   {"solo", "Sol."},        {"mute", "Mut."},
        {"volume", "Vol."},       {"modulation", "Mod."},  {"amplifier", "Amp."},
        {"octave", "Oct."},       {"destination", "Dst."}, {"detune", "Det."},
        {"audio", "Aud."},
    };
    for (const auto& pair : kPairs)
        abbreviator.AddAbbreviation(pair[0], pair[1]);
}
