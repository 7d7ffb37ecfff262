#include "Common/transfer/BankFile.h"

#include "Common/model/BankEntryMessage.h"
#include "Common/model/IBulkDump.h"
#include "Common/model/IBulkEntry.h"
#include "Common/model/IEditorHost.h"
#include "Common/model/SysExHeader.h"
#include "Common/transfer/BankEntryFiles.h"

#include <cstdint>

#include <wx/filename.h>

namespace
{
// The single-message flag for the time of one build or parse.
class CSingleMessageScope
{
public:
    CSingleMessageScope() { GetEditorHost().SetSingleMessageBulkDump(false); }
    ~CSingleMessageScope() { GetEditorHost().SetSingleMessageBulkDump(false); }
    CSingleMessageScope(const CSingleMessageScope&) = delete;
    CSingleMessageScope& operator=(const CSingleMessageScope&) = delete;
    void Set() { GetEditorHost().SetSingleMessageBulkDump(true); }
};

// Entries after the first in a single-message bank.
constexpr int kSingleMessageFollowers = 15;
}

CSysExStream BuildSingleMessageBank(const IBulkDump& bank)
{
    CSingleMessageScope flag;
    flag.Set();
    CSysExStream bytes = bank.GetEntry(0)->GetHeader().ToSysEx();
    for (int i = 0; i < bank.GetCount(); ++i)
        bytes.AppendStream(bank.GetEntry(i)->ToSysEx());
    bytes.Append(CSysExStream::kEnd);
    return bytes;
}

bool ParseSingleMessageBank(IBulkDump& bank, const CSysExStream& message, const BulkEntryMaker& newEntry)
{
    CSingleMessageScope flag;
    int pos = 0;
    std::unique_ptr<IBulkEntry> first = newEntry();
    if (!first || !first->FromSysEx(message, &pos))
        return false;
    bank.SetEntry(first.get(), 0);
    flag.Set();
    for (int i = 1; i <= kSingleMessageFollowers && i < bank.GetCount(); ++i)
    {
        std::unique_ptr<IBulkEntry> entry = newEntry();
        if (!entry || !entry->FromSysEx(message, &pos))
            return false;
        bank.SetEntry(entry.get(), i);
    }
    return true;
}

CSysExStream BuildBankFile(const IBulkDump& bank)
{
    if (GetEditorHost().HasSingleMessageBulkDump())
        return BuildSingleMessageBank(bank);
    CSysExStream bytes;
    for (int i = 0; i < bank.GetCount(); ++i)
        bytes.AppendStream(bank.GetEntry(i)->ToSysEx());
    return bytes;
}

bool SaveBankFile(IBulkDump& bank, const wxString& path, std::error_code* cause)
{
    if (!BuildBankFile(bank).WriteToFile(wxFileName(path), false, cause))
        return false;
    bank.SetModified(false);
    return true;
}

namespace
{
using eRead = CBankEntryMessage::eRead;

CBankReadFailure Failure(CBankReadFailure::eKind kind, int entries)
{
    CBankReadFailure failure;
    failure.Kind = kind;
    failure.Entries = entries;
    return failure;
}

// What a file that holds no entry holds, by what was passed over in it.
CBankReadFailure HoldsNoEntry(const CBankEntryMessage& passed, bool othersOfMakers)
{
    CBankReadFailure failure = Failure(CBankReadFailure::eKind::NoEntry, 0);
    using eHolds = CBankReadFailure::eHolds;
    if (othersOfMakers)
        failure.Holds = eHolds::OtherOfMakers;
    else if (passed.PassedRemains)
        failure.Holds = eHolds::Remains;
    else if (passed.PassedOtherSysEx)
        failure.Holds = eHolds::OtherSysEx;
    else
        failure.Holds = passed.PassedOver ? eHolds::NoSysEx : eHolds::Nothing;
    return failure;
}

// Why entry index did not read from the message found for it. Only a
// message of the maker's before the first entry sends the look further on,
// from where it ended, to tell whether the file holds an entry at all.
CBankReadFailure WhyNotRead(const CBankEntryMessage& found, eRead read, int index, const wxFileName& file,
                            const CBankEntryShape& shape)
{
    using eKind = CBankReadFailure::eKind;
    switch (read)
    {
    case eRead::None:
        if (index == 0)
            return HoldsNoEntry(found, false);
        // The end of a message whose start is missing stands where the
        // entry should be.
        return Failure(found.PassedRemains ? eKind::Damaged : eKind::Short, index);
    case eRead::Cut:
        return Failure(eKind::Cut, index);
    case eRead::OtherOfMakers:
        if (index == 0)
        {
            CBankEntryMessage next = found;
            while (next.Found != CBankEntryMessage::eFound::None &&
                   next.Kind == CBankEntryMessage::eKind::OtherOfMakers)
            {
                next = CBankEntryMessage::Find(file, next.Next, shape);
                if (next.Error)
                    return CBankReadFailure::FromCause(next.Error);
            }
            if (next.Found == CBankEntryMessage::eFound::None)
                return HoldsNoEntry(next, true);
        }
        return Failure(eKind::OtherOfMakers, index);
    case eRead::Read:
    case eRead::Damaged:
        break;
    }
    return Failure(eKind::Damaged, index);
}
} // namespace

bool LoadBankFile(IBulkDump& bank, const wxString& path, CBankReadFailure* failure)
{
    bank.SetComplete(false);
    const wxFileName file(path);
    std::uint64_t offset = 0;
    const auto fail = [failure](const CBankReadFailure& why) {
        if (failure)
            *failure = why;
        return false;
    };
    for (int i = 0; i < bank.GetCount(); ++i)
    {
        const CBankEntryShape shape = CBankEntryShape::Of(*bank.GetEntry(i));
        const CBankEntryMessage found = CBankEntryMessage::Find(file, offset, shape);
        if (found.Error)
            return fail(CBankReadFailure::FromCause(found.Error));
        const eRead read = found.ReadInto(bank, i);
        if (read != eRead::Read)
            return fail(WhyNotRead(found, read, i, file, shape));
        offset = found.Next;
    }
    // Whatever may be an entry after the last is one the bank has no place
    // for; anything else is passed over, and not saved with the bank.
    const CBankEntryMessage rest = CBankEntryMessage::Find(file, offset, CBankEntryShape::Of(*bank.GetEntry(0)));
    if (rest.Error)
        return fail(CBankReadFailure::FromCause(rest.Error));
    if (rest.Found != CBankEntryMessage::eFound::None)
        return fail(Failure(rest.Kind == CBankEntryMessage::eKind::Entry ? CBankReadFailure::eKind::TooMany
                                                                         : CBankReadFailure::eKind::OtherOfMakers,
                            bank.GetCount()));
    if (rest.PassedOver)
        bank.SetModified(true);
    bank.SetComplete(true);
    return true;
}

CBankReadFailure CBankReadFailure::FromCause(const std::error_code& cause)
{
    CBankReadFailure failure;
    failure.Kind = cause == std::errc::no_such_file_or_directory ? eKind::Missing : eKind::Unreadable;
    failure.Cause = cause;
    return failure;
}

wxString BankReadFailureText(const CBankReadFailure& failure, int count, const wxString& kind)
{
    const wxString makers = GetEditorHost().GetProductName() + "'s maker";
    switch (failure.Kind)
    {
    case CBankReadFailure::eKind::Missing:
        return "The file may have been moved or deleted.";
    case CBankReadFailure::eKind::Unreadable:
        return SystemCauseText(failure.Cause);
    case CBankReadFailure::eKind::Short:
        return wxString::Format("The file ends after %d of the %d entries of a bank.", failure.Entries, count);
    case CBankReadFailure::eKind::Cut:
        if (failure.Entries == 0)
            return "The file ends before its first entry is whole.";
        return wxString::Format("The file ends inside entry %d of the %d entries of a bank.", failure.Entries + 1,
                                count);
    case CBankReadFailure::eKind::OtherOfMakers:
        if (failure.Entries == 0)
            return wxString::Format("Before its first entry the file holds a message of the %s that is no %s.",
                                    makers, kind);
        return wxString::Format("After entry %d the file holds a message of the %s that is no %s.", failure.Entries,
                                makers, kind);
    case CBankReadFailure::eKind::TooMany:
        return wxString::Format("The file holds more than the %d entries of a bank.", count);
    case CBankReadFailure::eKind::NoEntry:
        switch (failure.Holds)
        {
        case CBankReadFailure::eHolds::Nothing:
            return "The file is empty.";
        case CBankReadFailure::eHolds::NoSysEx:
            return wxString::Format("The file holds no %s: it holds no System Exclusive message.", kind);
        case CBankReadFailure::eHolds::OtherSysEx:
            return wxString::Format("The file holds no %s, only System Exclusive messages of other makers.", kind);
        case CBankReadFailure::eHolds::Remains:
            return wxString::Format("The file holds no %s, only the end of a message whose start is missing.", kind);
        case CBankReadFailure::eHolds::OtherOfMakers:
            return wxString::Format("The file holds no %s, only other messages of the %s.", kind, makers);
        }
        break;
    case CBankReadFailure::eKind::Damaged:
        break;
    }
    return wxString::Format("Entry %d in it is not a valid %s.", failure.Entries + 1, kind);
}
