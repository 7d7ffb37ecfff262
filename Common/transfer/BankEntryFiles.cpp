#include "Common/transfer/BankEntryFiles.h"

#include "Common/app/SavePath.h"
#include "Common/model/IBulkDump.h"
#include "Common/model/IBulkEntry.h"
#include "Common/model/SysExStream.h"

#include <wx/filename.h>

#include <algorithm>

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
    // Never refused: the number stands before the extension.
    return SavePathWithExtension(name, kEntryExtension).value();
}

bool SaveBankEntryFile(IBulkEntry& entry, const wxString& path, std::error_code* cause)
{
    entry.SetBankFlag(false);
    const bool written = entry.ToSysEx().WriteToFile(wxFileName(path), false, cause);
    entry.SetBankFlag(true);
    return written;
}

std::vector<wxString> BankEntryPaths(const IBulkDump& bank, const wxString& folder)
{
    std::vector<wxString> paths;
    for (int i = 0; i < bank.GetCount(); ++i)
        paths.push_back(folder + "/" + BankEntryFileName(i, *bank.GetEntry(i)));
    return paths;
}

std::vector<CEntryWriteFailure> SaveAllBankEntryFiles(IBulkDump& bank, const wxString& folder)
{
    const std::vector<wxString> paths = BankEntryPaths(bank, folder);
    std::vector<CEntryWriteFailure> failed;
    for (int i = 0; i < bank.GetCount(); ++i)
    {
        const wxString& path = paths[static_cast<std::size_t>(i)];
        std::error_code cause;
        if (!SaveBankEntryFile(*bank.GetEntry(i), path, &cause))
            failed.push_back({path, cause});
    }
    return failed;
}

wxString EntryWriteFailureText(const wxString& path, const std::error_code& cause)
{
    return "Unable to save \"" + path + "\" - " + WriteFailureHint(cause);
}

wxString SaveAllFailureText(const std::vector<CEntryWriteFailure>& failed, int count, const wxString& folder)
{
    if (failed.size() == 1)
        return EntryWriteFailureText(failed.front().Path, failed.front().Cause);
    const int failures = static_cast<int>(failed.size());
    wxString text = failures == count ? wxString::Format("Unable to save any of the %d files", count)
                                      : wxString::Format("Unable to save %d of the %d files", failures, count);
    text += " in \"" + folder + "\":";
    // A full disk fails every file after the first that did not fit: one
    // line for each cause, naming its first files.
    constexpr std::size_t kNamed = 3;
    std::vector<std::error_code> causes;
    for (const CEntryWriteFailure& failure : failed)
    {
        if (std::find(causes.begin(), causes.end(), failure.Cause) == causes.end())
            causes.push_back(failure.Cause);
    }
    for (const std::error_code& cause : causes)
    {
        std::vector<wxString> names;
        for (const CEntryWriteFailure& failure : failed)
        {
            if (failure.Cause == cause)
                names.push_back("\"" + failure.Path.AfterLast('/') + "\"");
        }
        wxString line;
        for (std::size_t i = 0; i < names.size() && i < kNamed; ++i)
            line += (i == 0 ? "" : ", ") + names[i];
        if (names.size() > kNamed)
            line += wxString::Format(" and %d more", static_cast<int>(names.size() - kNamed));
        text += "\n\n" + line + " - " + WriteFailureHint(cause);
    }
    return text;
}

wxString SystemCauseText(const std::error_code& cause)
{
    return "The system reported: " + wxString(cause.message()) + ".";
}

wxString WriteFailureHint(const std::error_code& cause)
{
    if (!cause || cause == std::errc::permission_denied || cause == std::errc::operation_not_permitted ||
        cause == std::errc::read_only_file_system)
        return "Check the file is not read only.";
    return SystemCauseText(cause);
}

eEntryFileRead ReplaceBankEntry(IBulkDump& bank, int index, const wxString& path, std::unique_ptr<IBulkEntry> fresh,
                                std::error_code* cause)
{
    CSysExStream message;
    std::error_code error;
    const bool read = message.ReadFromFile(wxFileName(path), 0, nullptr, &error);
    if (cause)
        *cause = error;
    if (!read)
    {
        if (error == std::errc::no_such_file_or_directory)
            return eEntryFileRead::Missing;
        return error ? eEntryFileRead::Unreadable : eEntryFileRead::NoMessage;
    }
    int pos = 0;
    if (!fresh || !fresh->FromSysEx(message, &pos))
        return eEntryFileRead::NotAnEntry;
    bank.SetEntry(fresh.get(), index);
    return eEntryFileRead::Replaced;
}
