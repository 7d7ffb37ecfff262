#include "Common/transfer/BankReceive.h"

#include "Common/model/IBulkDump.h"
#include "Common/model/IBulkEntry.h"
#include "Common/model/SysExHeader.h"
#include "Common/model/SysExStream.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace
{
const wxString kAgain = "\n\nPress \"Receive Bank\", then send the bank again.";

// The place and bank flag in the header of what came of a message, when
// enough of it came and it is the maker's.
struct CPlace
{
    int place = 0;
    bool bankEntry = false;
};

std::optional<CPlace> PlaceOf(const CSysExStream& message)
{
    CSysExHeader header(CSysExHeader::kModelSarnix);
    int pos = 0;
    header.FromSysEx(message, &pos);
    if (pos != CSysExHeader::kLength || !header.HasMakerID())
        return std::nullopt;
    return CPlace{header.GetTemplateNumber(), header.GetBankFlag()};
}

wxString Capitalised(const wxString& text)
{
    return text.Left(1).Upper() + text.Mid(1);
}
}

const wxString CBankReceive::kUnreadableText =
    "Unable to read dump - either it is not a valid dump or the dump was started before listening for it.\n\n"
    "Press \"Receive Bank\", then send the dump again.";

CBankReceive::CBankReceive(std::unique_ptr<IBulkDump> bank, std::function<std::unique_ptr<IBulkEntry>()> newEntry,
                           bool templates)
    : m_bank(std::move(bank)), m_newEntry(std::move(newEntry)), m_templates(templates)
{
}

CBankReceive::~CBankReceive() = default;

int CBankReceive::GetCount() const
{
    return m_bank ? m_bank->GetCount() : 0;
}

std::unique_ptr<IBulkDump> CBankReceive::TakeBank()
{
    return std::move(m_bank);
}

CBankReceive::eStep CBankReceive::End(const wxString& text)
{
    m_endText = text;
    return eStep::Ended;
}

CBankReceive::eStep CBankReceive::PassOver(bool bankEntry, int place)
{
    if (bankEntry)
        m_passedOver.push_back(Number(place));
    else
        ++m_singlesPassedOver;
    return eStep::PassedOver;
}

CBankReceive::eStep CBankReceive::Take(const CSysExStream& message)
{
    std::unique_ptr<IBulkEntry> entry = m_newEntry ? m_newEntry() : nullptr;
    int pos = 0;
    if (!m_bank || !entry || !entry->FromSysEx(message, &pos))
        return End(kUnreadableText);
    const int place = entry->GetHeader().GetTemplateNumber();
    const bool bankEntry = entry->GetHeader().GetBankFlag();
    if (bankEntry && place == 0)
    {
        // The device began its bank (again): what came of an earlier one
        // is passed over.
        for (int earlier = 0; earlier < m_stored; ++earlier)
            m_passedOver.push_back(Number(earlier));
        m_stored = 0;
    }
    else if (m_stored == 0)
    {
        return PassOver(bankEntry, place);
    }
    else if (!bankEntry || place != m_stored)
    {
        const wxString sent = bankEntry ? NameEntry(Number(place)) : wxString("a single template");
        return End("The device sent " + sent + " where " + NameEntry(Number(m_stored)) +
                   " belongs, so the bank was not received." + kAgain);
    }
    m_bank->SetEntry(entry.get(), m_stored);
    ++m_stored;
    return m_stored == m_bank->GetCount() ? eStep::Complete : eStep::Stored;
}

CBankReceive::eStep CBankReceive::TakeInterrupted(const CSysExStream& received)
{
    const std::optional<CPlace> place = PlaceOf(received);
    const bool first = place && place->bankEntry && place->place == 0;
    // Before the bank began: unless it was its first entry, it is passed
    // over; a piece too short to say what it was is no entry at all.
    if (m_stored == 0 && !first)
        return place ? PassOver(place->bankEntry, place->place) : eStep::PassedOver;
    const wxString entry = place && place->bankEntry ? NameEntry(Number(place->place)) : NameEntry(Number(m_stored));
    return End(Capitalised(entry) + wxString::Format(" was interrupted: the device stopped sending it after %zu bytes, "
                                                     "so the bank was not received.",
                                                     received.Bytes().size()) +
               kAgain);
}

wxString CBankReceive::DescribePassedOver() const
{
    const wxString what =
        DescribeEntries(m_passedOver, m_singlesPassedOver, "a single template", "%d single templates");
    if (what.empty())
        return what;
    return "Before the bank began, the device sent " + what +
           (IsOne(m_passedOver, m_singlesPassedOver) ? "; it was" : "; they were") + " passed over.";
}

bool CBankReceive::IsOne(std::vector<int> numbers, int others)
{
    std::sort(numbers.begin(), numbers.end());
    return std::unique(numbers.begin(), numbers.end()) - numbers.begin() + others == 1;
}

wxString CBankReceive::DescribeEntries(const std::vector<int>& numbers, int others, const wxString& other,
                                       const wxString& othersFormat) const
{
    wxString what = DescribeEntries(numbers);
    if (others > 0)
    {
        if (!what.empty())
            what += " and ";
        what += others == 1 ? other : wxString::Format(othersFormat, others);
    }
    return what;
}

bool CBankReceive::NoteEntry(const CSysExStream& message, std::vector<int>& numbers) const
{
    const std::optional<CPlace> place = PlaceOf(message);
    if (!place || !place->bankEntry)
        return false;
    numbers.push_back(Number(place->place));
    return true;
}

wxString CBankReceive::NameEntry(int number) const
{
    return wxString::Format(m_templates ? "entry %d" : "patch %d", number);
}

wxString CBankReceive::DescribeEntries(std::vector<int> numbers) const
{
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    if (numbers.empty())
        return wxString();
    if (numbers.size() == 1)
        return NameEntry(numbers.front());
    // Runs of consecutive numbers, each "a" or "a to b".
    std::vector<wxString> runs;
    for (std::size_t i = 0; i < numbers.size();)
    {
        std::size_t j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1)
            ++j;
        if (j == i)
            runs.push_back(wxString::Format("%d", numbers[i]));
        else if (j == i + 1)
        {
            runs.push_back(wxString::Format("%d", numbers[i]));
            runs.push_back(wxString::Format("%d", numbers[j]));
        }
        else
            runs.push_back(wxString::Format("%d to %d", numbers[i], numbers[j]));
        i = j + 1;
    }
    wxString text = m_templates ? "entries " : "patches ";
    for (std::size_t i = 0; i < runs.size(); ++i)
    {
        if (i > 0)
            text += i + 1 == runs.size() ? " and " : ", ";
        text += runs[i];
    }
    return text;
}
