#pragma once

#include "Common/model/SysExStream.h"

#include <cstdint>
#include <system_error>

class wxFileName;

// The message of a bank file that stands for its next entry, looked for
// from where the entry before it ended. A message that carries the maker's
// ID is taken for the entry, whole or damaged; everything else is passed
// over: other System Exclusive messages (one cut short ends at the next
// F0), and the bytes between messages, such as the short messages that a
// recorder keeps between the dumps of a bank it received.
class CBankEntryMessage
{
public:
    enum class eFound
    {
        Whole, // a message of the maker's up to its F7
        Cut,   // a message of the maker's that the file ends inside
        None,  // no message of the maker's before the file ends
    };

    // Looks from byte offset of the file on. A file that cannot be read
    // (anything but a regular file is not opened) finds None, with Error
    // saying why.
    static CBankEntryMessage Find(const wxFileName& path, std::uint64_t offset);

    eFound Found = eFound::None;
    // The message as read, at most CSysExStream::kMaxReadLength bytes of it.
    CSysExStream Message;
    // Where the message starts in the file, and just past it (past its F7;
    // for a cut one the end of the file).
    std::uint64_t Start = 0;
    std::uint64_t Next = 0;
    // Bytes from the offset up to the message (or the file's end) were
    // passed over.
    bool PassedOver = false;
    // Among them the end of a message whose start is missing: data bytes
    // ending with F7, at least a dump header's worth.
    bool PassedRemains = false;
    std::error_code Error;
};
