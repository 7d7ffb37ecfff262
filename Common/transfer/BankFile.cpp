#include "Common/transfer/BankFile.h"

#include "Common/model/IBulkDump.h"
#include "Common/model/IBulkEntry.h"
#include "Common/model/IEditorHost.h"
#include "Common/model/SysExHeader.h"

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

bool LoadBankFile(IBulkDump& bank, const wxString& path)
{
    bank.SetComplete(false);
    int offset = 0;
    for (int i = 0; i < bank.GetCount(); ++i)
    {
        if (!bank.LoadEntry(i, path, &offset))
            return false;
    }
    bank.SetComplete(true);
    return true;
}
