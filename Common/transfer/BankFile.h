#pragma once

#include "Common/model/SysExStream.h"

#include <functional>
#include <memory>
#include <system_error>

#include <wx/string.h>

class IBulkDump;
class IBulkEntry;

// Bank files: every entry's dump in index order, back to back, with no
// header or trailer. On products whose bank travels as one System Exclusive
// message the file holds that message instead.

// The bytes of the bank file.
CSysExStream BuildBankFile(const IBulkDump& bank);

// Writes the bank file in one step: a failed write leaves any earlier file
// as it was. Clears the bank's modified flag on success. cause, when given,
// gets the system's cause of a failure.
bool SaveBankFile(IBulkDump& bank, const wxString& path, std::error_code* cause = nullptr);

// Why a bank file did not load.
struct CBankReadFailure
{
    enum class eKind
    {
        Missing,    // nothing at the path
        Unreadable, // there, but not a file that can be read (Cause)
        Short,      // it ends after Entries whole entries
        Cut,        // it ends inside entry Entries (0-based)
        Damaged,    // entry Entries (0-based) is not one of the bank's kind
    };
    eKind Kind = eKind::Missing;
    int Entries = 0;
    std::error_code Cause; // the system's, for Unreadable
    bool Empty = false;    // Short: not one byte

    // A file that could not be read, for the system's cause: missing or
    // unreadable.
    static CBankReadFailure FromCause(const std::error_code& cause);
};

// Reads entry after entry from offset 0, each from where the dump before it
// ended, passing over what is not a dump (other messages, and bytes between
// them such as short messages a recorder kept). The bank is complete only
// when every entry was read; the first entry that does not read ends it
// (the entries before it are already replaced). When anything was passed
// over, before, between or after the dumps, the bank no longer holds the
// file byte for byte and is modified. failure, when given, gets why it did
// not load: a cut or damaged entry by its number, also where a message
// whose start is missing stood in its place.
bool LoadBankFile(IBulkDump& bank, const wxString& path, CBankReadFailure* failure = nullptr);

// Why a bank of count entries of kind ("template") did not load, as the
// sentence after the message's first line.
wxString BankReadFailureText(const CBankReadFailure& failure, int count, const wxString& kind);

// A whole bank as one message: entry 0 with its header, then up to 15
// further entries without theirs, then F7. Fills the bank from index 0;
// false at the first entry that does not parse. newEntry makes an empty
// entry of the bank's kind.
using BulkEntryMaker = std::function<std::unique_ptr<IBulkEntry>()>;
CSysExStream BuildSingleMessageBank(const IBulkDump& bank);
bool ParseSingleMessageBank(IBulkDump& bank, const CSysExStream& message, const BulkEntryMaker& newEntry);
