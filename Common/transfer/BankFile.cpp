#include "Common/transfer/BankFile.h"

#include "Common/model/IBulkDump.h"
#include "Common/model/IBulkEntry.h"
#include "Common/model/IEditorHost.h"
#include "Common/model/SysExHeader.h"
#include "Common/transfer/BankEntryFiles.h"

#include <cstdint>
#include <filesystem>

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

bool LoadBankFile(IBulkDump& bank, const wxString& path, CBankReadFailure* failure)
{
    bank.SetComplete(false);
    // The file itself first: one that cannot be read (a folder, a pipe, no
    // permission) is named for what it is, not for the entries it lacks.
    CSysExStream first;
    std::error_code cause;
    if (!first.ReadFromFile(wxFileName(path), 0, nullptr, &cause) && cause)
    {
        if (failure)
            *failure = CBankReadFailure::FromCause(cause);
        return false;
    }
    int offset = 0;
    for (int i = 0; i < bank.GetCount(); ++i)
    {
        if (bank.LoadEntry(i, path, &offset))
            continue;
        if (failure)
        {
            std::error_code error;
            const std::uintmax_t size =
                std::filesystem::file_size(static_cast<const char*>(path.fn_str()), error);
            const std::uintmax_t end = static_cast<std::uintmax_t>(offset) + bank.GetEntry(i)->GetLength();
            failure->Kind = !error && end > size ? CBankReadFailure::eKind::Short : CBankReadFailure::eKind::Damaged;
            failure->Entries = i;
            failure->Cause.clear();
            failure->Empty = !error && size == 0;
        }
        return false;
    }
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
    case CBankReadFailure::eKind::Damaged:
        break;
    }
    return wxString::Format("Entry %d in it is not a valid %s.", failure.Entries + 1, kind);
}
