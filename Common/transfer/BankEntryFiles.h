#pragma once

#include <functional>
#include <memory>

#include <wx/string.h>

class IBulkDump;
class IBulkEntry;

// Single entries of a bank as template files of their own.

// "01 - " and the entry's file name for entry 0: the characters file names
// may not hold become blanks, trailing blanks go, and ".syx" is added when
// the name has none.
wxString BankEntryFileName(int index, const IBulkEntry& entry);

// Writes the entry as a single template (bank flag clear), replacing any
// file at path; the entry is a bank entry again afterwards.
bool SaveBankEntryFile(IBulkEntry& entry, const wxString& path);

// Writes every entry into the folder under BankEntryFileName. A file that
// cannot be written goes to failed (with its path) and the others are still
// written.
void SaveAllBankEntryFiles(IBulkDump& bank, const wxString& folder, const std::function<void(const wxString&)>& failed);

enum class eEntryFileRead
{
    Replaced,
    Unreadable, // no System Exclusive message could be read from the file
    NotAnEntry, // the file's first message is not an entry of the bank's kind
};

// Entry index of the bank becomes the template of the file, read into the
// fresh entry first; the bank is left alone unless it reads.
eEntryFileRead ReplaceBankEntry(IBulkDump& bank, int index, const wxString& path, std::unique_ptr<IBulkEntry> fresh);

// The path a bank is saved to: trailing white space removed, and the
// extension (".blk") added unless the path holds it anywhere.
wxString BankSavePath(const wxString& chosen, const wxString& extension);
