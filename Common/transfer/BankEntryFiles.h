#pragma once

#include <functional>
#include <memory>
#include <system_error>
#include <vector>

#include <wx/string.h>

class IBulkDump;
class IBulkEntry;

// Single entries of a bank as template files of their own.

// "01 - " and the entry's file name for entry 0: the characters file names
// may not hold become blanks, trailing blanks go, and ".syx" is added when
// the name has none.
wxString BankEntryFileName(int index, const IBulkEntry& entry);

// Writes the entry as a single template (bank flag clear), replacing any
// file at path; the entry is a bank entry again afterwards. cause, when
// given, gets the system's cause of a failure.
bool SaveBankEntryFile(IBulkEntry& entry, const wxString& path, std::error_code* cause = nullptr);

// Where Save All writes each entry: the folder and BankEntryFileName.
std::vector<wxString> BankEntryPaths(const IBulkDump& bank, const wxString& folder);

struct CEntryWriteFailure
{
    wxString Path;
    std::error_code Cause; // the system's
};

// Writes every entry to its BankEntryPaths path, going on past a file that
// cannot be written; those that could not be, in index order.
std::vector<CEntryWriteFailure> SaveAllBankEntryFiles(IBulkDump& bank, const wxString& folder);

// "Unable to save "path" - " and the WriteFailureHint: one entry's file.
wxString EntryWriteFailureText(const wxString& path, const std::error_code& cause);
// The one message after Save All that could not write the files failed
// (not empty) of the count it was to write into folder: one of them is
// told as Save as tells it; for more, how many, and for each cause the
// first few names and the cause.
wxString SaveAllFailureText(const std::vector<CEntryWriteFailure>& failed, int count, const wxString& folder);

// The system's own words for a cause, as a sentence.
wxString SystemCauseText(const std::error_code& cause);
// The end of a message about a file that could not be written: the
// read-only hint where the system says so (or says nothing), the system's
// own words for any other cause (a full disk).
wxString WriteFailureHint(const std::error_code& cause);

enum class eEntryFileRead
{
    Replaced,
    Missing,    // there is no file at the path
    Unreadable, // the file is there but cannot be read (the system's cause)
    NoMessage,  // the file holds no complete System Exclusive message
    NotAnEntry, // the file's first message is not an entry of the bank's kind
};

// Entry index of the bank becomes the template of the file, read into the
// fresh entry first; the bank is left alone unless it reads. cause, when
// given, gets the system's cause of a file that cannot be read.
eEntryFileRead ReplaceBankEntry(IBulkDump& bank, int index, const wxString& path, std::unique_ptr<IBulkEntry> fresh,
                                std::error_code* cause = nullptr);
