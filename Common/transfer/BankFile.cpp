#include "Common/transfer/BankFile.h"

#include "Common/model/BankEntryMessage.h"
#include "Common/model/IBulkDump.h"
#include "Common/model/IBulkEntry.h"
#include "Common/model/IEditorHost.h"
#include "Common/model/SysExHeader.h"
#include "Common/transfer/BankEntryFiles.h"

#include <algorithm>
#include <cstdint>
#include <limits>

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
// Why entry index of the bank, looked for from offset, did not load.
CBankReadFailure WhyEntryDidNotLoad(const IBulkDump& bank, const wxFileName& file, int index, std::uint64_t offset)
{
    const CBankEntryMessage found = CBankEntryMessage::Find(file, offset);
    if (found.Error)
        return CBankReadFailure::FromCause(found.Error);
    CBankReadFailure why;
    why.Entries = index;
    if (found.Found == CBankEntryMessage::eFound::None)
    {
        why.Kind = CBankReadFailure::eKind::Short;
        why.Empty = found.Next == 0;
    }
    else if (found.Found == CBankEntryMessage::eFound::Cut &&
             found.Message.GetLength() < bank.GetEntry(index)->GetLength())
    {
        // A dump the file ends inside is cut short; one as long as a dump or
        // longer lost its end byte.
        why.Kind = CBankReadFailure::eKind::Cut;
    }
    else
    {
        why.Kind = CBankReadFailure::eKind::Damaged;
    }
    // The end of a message whose start is missing, where an entry up to this
    // one was looked for, is the first damage: that entry is named.
    std::uint64_t at = 0;
    for (int entry = 0; entry <= index; ++entry)
    {
        const CBankEntryMessage before = entry == index ? found : CBankEntryMessage::Find(file, at);
        if (before.PassedRemains)
        {
            why.Kind = CBankReadFailure::eKind::Damaged;
            why.Entries = entry;
            break;
        }
        at = before.Next;
    }
    return why;
}
} // namespace

bool LoadBankFile(IBulkDump& bank, const wxString& path, CBankReadFailure* failure)
{
    bank.SetComplete(false);
    const wxFileName file(path);
    std::uint64_t offset = 0;
    for (int i = 0; i < bank.GetCount(); ++i)
    {
        int at = static_cast<int>(std::min<std::uint64_t>(offset, std::numeric_limits<int>::max()));
        if (!bank.LoadEntry(i, path, &at))
        {
            // The file is looked at again only to say why.
            if (failure)
                *failure = WhyEntryDidNotLoad(bank, file, i, offset);
            return false;
        }
        offset = static_cast<std::uint64_t>(at);
    }
    // Whatever follows the last dump is not saved with the bank.
    const CBankEntryMessage rest = CBankEntryMessage::Find(file, offset);
    if (rest.PassedOver || rest.Found != CBankEntryMessage::eFound::None)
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
    switch (failure.Kind)
    {
    case CBankReadFailure::eKind::Missing:
        return "The file may have been moved or deleted.";
    case CBankReadFailure::eKind::Unreadable:
        return SystemCauseText(failure.Cause);
    case CBankReadFailure::eKind::Short:
        if (failure.Empty)
            return "The file is empty.";
        if (failure.Entries == 0)
            return "The file ends before its first entry is whole.";
        return wxString::Format("The file ends after %d of the %d entries of a bank.", failure.Entries, count);
    case CBankReadFailure::eKind::Cut:
        if (failure.Entries == 0)
            return "The file ends before its first entry is whole.";
        return wxString::Format("The file ends inside entry %d of the %d entries of a bank.", failure.Entries + 1,
                                count);
    case CBankReadFailure::eKind::Damaged:
        break;
    }
    return wxString::Format("Entry %d in it is not a valid %s.", failure.Entries + 1, kind);
}
