#include "Common/transfer/BankEntryFiles.h"

#include "Common/model/IBulkDump.h"
#include "Common/model/IBulkEntry.h"
#include "Common/model/SysExStream.h"

#include <wx/filename.h>

namespace
{
const wxString kEntryExtension = ".syx";
}

wxString BankEntryFileName(int index, const IBulkEntry& entry)
{
    // Only the name: an entry that has a file of its own gives its path.
    wxString name = wxString::Format("%2.2d - ", index + 1) + wxFileName(entry.GetFileName()).GetFullName();
    const wxString forbidden = wxFileName::GetForbiddenChars();
    for (auto it = name.begin(); it != name.end(); ++it)
    {
        if (forbidden.Find(*it) != wxNOT_FOUND)
            *it = ' ';
    }
    name.Trim(true);
    if (!name.Contains(kEntryExtension))
        name += kEntryExtension;
    return name;
}

bool SaveBankEntryFile(IBulkEntry& entry, const wxString& path)
{
    entry.SetBankFlag(false);
    const bool written = entry.ToSysEx().WriteToFile(wxFileName(path), false);
    entry.SetBankFlag(true);
    return written;
}

void SaveAllBankEntryFiles(IBulkDump& bank, const wxString& folder, const std::function<void(const wxString&)>& failed)
{
    for (int i = 0; i < bank.GetCount(); ++i)
    {
        IBulkEntry& entry = *bank.GetEntry(i);
        const wxString path = folder + "/" + BankEntryFileName(i, entry);
        if (!SaveBankEntryFile(entry, path))
            failed(path);
    }
}

eEntryFileRead ReplaceBankEntry(IBulkDump& bank, int index, const wxString& path, std::unique_ptr<IBulkEntry> fresh)
{
    CSysExStream message;
    if (!message.ReadFromFile(wxFileName(path), 0))
        return eEntryFileRead::Unreadable;
    int pos = 0;
    if (!fresh || !fresh->FromSysEx(message, &pos))
        return eEntryFileRead::NotAnEntry;
    bank.SetEntry(fresh.get(), index);
    return eEntryFileRead::Replaced;
}

wxString BankSavePath(const wxString& chosen, const wxString& extension)
{
    wxString path = chosen;
    path.Trim(true);
    if (!path.Contains(extension))
        path += extension;
    return path;
}
