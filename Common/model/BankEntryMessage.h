#pragma once

#include "Common/model/SysExStream.h"

#include <array>
#include <cstdint>
#include <span>
#include <system_error>

class IBulkDump;
class IBulkEntry;

// What tells a message that may stand for an entry of a bank: the first
// bytes of the entry's dump (F0, the maker's ID, 02, the model byte, 7F) and
// its length.
struct CBankEntryShape
{
    static constexpr std::size_t kHeadLength = 7;

    std::array<unsigned char, kHeadLength> Head{};
    std::uint64_t Length = 0;

    static CBankEntryShape Of(const IBulkEntry& entry);

    // The bytes (F0 first) start as a dump of this shape does, or would but
    // for one byte after the F0 that is wrong, lost or one too many (a bit
    // error, a real-time byte that came in between).
    bool StartsLikeADump(std::span<const unsigned char> bytes) const;
    // Bytes 1 to 3 are the maker's ID.
    bool HasMakersID(std::span<const unsigned char> bytes) const;
};

// The message of a bank file that stands for its next entry, looked for
// from where the entry before it ended. A message that may be a dump of the
// bank's kind (one that starts like one, even with a byte of its header
// damaged; one of a dump's length; the rest of one whose F0 was lost) is
// taken for the entry, whole or damaged; a message of the maker's that is
// no dump, which no bank holds, is found as well: neither is ever passed
// over. Other bytes are: other makers' System Exclusive (one cut short ends
// at the next F0), the short and real-time messages a recorder keeps
// between the dumps of a bank it received, text, and the end of a message
// whose start is missing.
class CBankEntryMessage
{
public:
    enum class eFound
    {
        Whole, // a message that ended (with its F7, or at the F0 of the next)
        Cut,   // a message that the file ends inside
        None,  // nothing taken before the file ends
    };
    enum class eKind
    {
        Entry,         // what may be a dump of the bank's kind
        OtherOfMakers, // a message of the maker's that is none
    };
    // What a message found makes of the entry it was looked for as.
    enum class eRead
    {
        Read,
        None,          // the file ends before it
        Cut,           // the file ends inside it
        Damaged,       // it is no dump of the bank's kind, or stands in another's place
        OtherOfMakers, // a message of the maker's that is no dump stands first
    };

    // Looks from byte offset of the file on. A file that cannot be read
    // (anything but a regular file is not opened) finds None, with Error
    // saying why.
    static CBankEntryMessage Find(const wxFileName& path, std::uint64_t offset, const CBankEntryShape& shape);

    // Entry index of the bank reads the message in place; the entry is left
    // as it was unless it reads. The bank becomes modified when something
    // was passed over before the message or the entry was mended as it was
    // read: a save would not write the file as it is.
    eRead ReadInto(IBulkDump& bank, int index) const;

    eFound Found = eFound::None;
    eKind Kind = eKind::Entry;
    // The message's F0 was lost: its rest stood among the bytes between
    // messages.
    bool StartLost = false;
    // The message as read: all of a message with the maker's ID, at most
    // CSysExStream::kMaxReadLength bytes of it; only the first bytes of any
    // other; nothing of one whose F0 was lost.
    CSysExStream Message;
    // Where the message starts in the file, and just past it (past its F7;
    // the next F0, or the end of the file).
    std::uint64_t Start = 0;
    std::uint64_t Next = 0;
    // Bytes from the offset up to the message (or the file's end) were
    // passed over.
    bool PassedOver = false;
    // Among them another maker's System Exclusive message.
    bool PassedOtherSysEx = false;
    // Among them the end of a message whose start is missing (data bytes
    // and an F7 outside any message).
    bool PassedRemains = false;
    std::error_code Error;
};
