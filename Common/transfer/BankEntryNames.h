#pragma once

#include <optional>
#include <vector>

#include <wx/string.h>

class CSysExStream;

// How the entries of a bank are named to the person: a bank of templates
// numbers them from 1 ("entry 3"), a bank of patches from 0 ("patch 2").
class CBankEntryNames
{
public:
    explicit CBankEntryNames(bool templates) : m_templates(templates) {}

    // The place and bank flag in the header of what came of a message, when
    // enough of it came and it is the maker's.
    struct SPlace
    {
        int Place = 0;
        bool BankEntry = false;
    };
    static std::optional<SPlace> PlaceOf(const CSysExStream& message);

    // The number a place is shown with.
    int Number(int place) const { return m_templates ? place + 1 : place; }
    // "entry 7" or "patch 7".
    wxString Name(int number) const;
    // The entry at a place, named.
    wxString NameAt(int place) const { return Name(Number(place)); }
    // How a message that is none of a receive's is named: "entry 7" (by
    // its header), else nothing (a message that is no entry of a bank).
    // Adds its number to numbers and returns true when it is an entry.
    bool Note(const CSysExStream& message, std::vector<int>& numbers) const;
    // "entry 7", "entries 7 and 9", "entries 7 to 33", "entries 2, 7 to 9
    // and 12" (patches alike), in order, each number once.
    wxString Describe(std::vector<int> numbers) const;
    // The entries, and after them the others: other for one, othersFormat
    // (with %d) for more ("entries 7 to 9 and a single template").
    wxString Describe(const std::vector<int>& numbers, int others, const wxString& other,
                      const wxString& othersFormat) const;
    // Whether they name one thing.
    static bool IsOne(std::vector<int> numbers, int others);

private:
    bool m_templates = true;
};
