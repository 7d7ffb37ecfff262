#include "Common/transfer/BankReceive.h"

#include "Common/model/IBulkDump.h"
#include "Common/model/IBulkEntry.h"
#include "Common/model/SysExHeader.h"
#include "Common/model/SysExStream.h"

#include <optional>
#include <utility>

namespace
{
const wxString kAgain = "\n\nPress \"Receive Bank\", then send the bank again.";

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
    : m_bank(std::move(bank)), m_newEntry(std::move(newEntry)), m_names(templates)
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
        m_passedOver.push_back(m_names.Number(place));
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
            m_passedOver.push_back(m_names.Number(earlier));
        m_stored = 0;
    }
    else if (m_stored == 0)
    {
        return PassOver(bankEntry, place);
    }
    else if (!bankEntry || place != m_stored)
    {
        const wxString sent = bankEntry ? m_names.NameAt(place) : wxString("a single template");
        return End("The device sent " + sent + " where " + m_names.NameAt(m_stored) +
                   " belongs, so the bank was not received." + kAgain);
    }
    m_bank->SetEntry(entry.get(), m_stored);
    ++m_stored;
    return m_stored == m_bank->GetCount() ? eStep::Complete : eStep::Stored;
}

CBankReceive::eStep CBankReceive::TakeInterrupted(const CSysExStream& received)
{
    const std::optional<CBankEntryNames::SPlace> place = CBankEntryNames::PlaceOf(received);
    const bool first = place && place->BankEntry && place->Place == 0;
    // Before the bank began: unless it was its first entry, it is passed
    // over; a piece too short to say what it was is no entry at all.
    if (m_stored == 0 && !first)
        return place ? PassOver(place->BankEntry, place->Place) : eStep::PassedOver;
    const wxString entry = m_names.NameAt(place && place->BankEntry ? place->Place : m_stored);
    return End(Capitalised(entry) + wxString::Format(" was interrupted: the device stopped sending it after %zu bytes, "
                                                     "so the bank was not received.",
                                                     received.Bytes().size()) +
               kAgain);
}

wxString CBankReceive::DescribePassedOver() const
{
    const wxString what =
        m_names.Describe(m_passedOver, m_singlesPassedOver, "a single template", "%d single templates");
    if (what.empty())
        return what;
    return "Before the bank began, the device sent " + what +
           (CBankEntryNames::IsOne(m_passedOver, m_singlesPassedOver) ? "; it was" : "; they were") + " passed over.";
}
