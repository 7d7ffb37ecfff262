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
        Missing,       // nothing at the path
        Unreadable,    // there, but not a file that can be read (Cause)
        Short,         // it ends after Entries whole entries
        Cut,           // it ends inside entry Entries (0-based)
        Damaged,       // entry Entries (0-based) is not one of the bank's kind
        OtherOfMakers, // after Entries entries, a message of the maker's that is no entry
        TooMany,       // an entry more follows the last
        NoEntry,       // the file holds no entry at all (Holds)
    };
    // What a file without an entry holds.
    enum class eHolds
    {
        Nothing,       // not one byte
        NoSysEx,       // no System Exclusive message
        OtherSysEx,    // only System Exclusive of other makers
        Remains,       // the end of a message whose start is missing
        OtherOfMakers, // messages of the maker's, none of them an entry
    };
    eKind Kind = eKind::Missing;
    int Entries = 0;
    std::error_code Cause; // the system's, for Unreadable
    eHolds Holds = eHolds::Nothing;

    // A file that could not be read, for the system's cause: missing or
    // unreadable.
    static CBankReadFailure FromCause(const std::error_code& cause);
};

// Reads the file once, entry after entry from offset 0, each from where the
// one before it ended (CBankEntryMessage): what may be a dump is an entry,
// whole or damaged, and a message of the maker's that is none stops the
// read; other bytes are passed over (other makers' messages, short messages
// a recorder kept, text, the end of a message whose start is missing; the
// last only where the dump after it carries its own place, so that a dump
// that lost its start never moves the entries after it up). The bank is
// complete only when it read exactly its entries, each in its place; the
// first that does not read ends it (the entries before it are already
// replaced), and so does anything after the last that may be an entry. When
// anything was passed over, before, between or after the dumps, the bank no
// longer holds the file byte for byte and is modified. failure, when given,
// gets why it did not load.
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
