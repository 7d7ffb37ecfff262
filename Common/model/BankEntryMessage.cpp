#include "Common/model/BankEntryMessage.h"

#include "Common/model/FileKind.h"
#include "Common/model/IBulkDump.h"
#include "Common/model/IBulkEntry.h"
#include "Common/model/SysExHeader.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <vector>

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>

namespace
{
using eKind = CBankEntryMessage::eKind;

// The bytes of a message kept to tell what it is: its F0, the header bytes
// that tell a dump, and one more for a byte that came in among them.
constexpr std::size_t kHeadBytes = CBankEntryShape::kHeadLength + 1;
// Header byte 12: the entry's place in its bank.
constexpr std::size_t kLocationByte = 12;

std::error_code ErrnoCause()
{
    return std::error_code(errno != 0 ? errno : EIO, std::generic_category());
}

bool IsRealTime(unsigned char byte)
{
    return byte >= 0xF8;
}

std::span<const unsigned char> BytesOf(const CSysExStream& stream)
{
    return {stream.data(), stream.size()};
}

// What a message of length bytes that begins with head stands for: nothing
// when it is passed over. ended: it ended with its own F7.
std::optional<eKind> Classify(const CBankEntryShape& shape, std::span<const unsigned char> head, std::uint64_t length,
                              bool ended)
{
    // A dump with a byte of its header damaged; one of a dump's length
    // whatever its header; one cut off by the next message where its end
    // byte was lost or replaced.
    if (shape.StartsLikeADump(head) || length == shape.Length || (!ended && length + 1 == shape.Length))
        return eKind::Entry;
    if (shape.HasMakersID(head))
        return eKind::OtherOfMakers;
    return std::nullopt;
}

// The message may be the maker's, whole or damaged: a start byte inside it
// does not end it, since it is an entry either way.
bool MayBeMakers(const CBankEntryShape& shape, const CSysExStream& message)
{
    return shape.HasMakersID(BytesOf(message)) || shape.StartsLikeADump(BytesOf(message));
}
} // namespace

CBankEntryShape CBankEntryShape::Of(const IBulkEntry& entry)
{
    CBankEntryShape shape;
    const CSysExStream header = entry.GetHeader().ToSysEx();
    std::copy_n(header.begin(), std::min(header.size(), kHeadLength), shape.Head.begin());
    shape.Length = static_cast<std::uint64_t>(std::max(entry.GetLength(), 0));
    return shape;
}

bool CBankEntryShape::StartsLikeADump(std::span<const unsigned char> bytes) const
{
    if (bytes.empty() || bytes.front() != Head.front())
        return false;
    const std::span<const unsigned char> want = std::span<const unsigned char>(Head).subspan(1);
    const std::span<const unsigned char> got = bytes.subspan(1);
    const auto same = [](std::span<const unsigned char> a, std::span<const unsigned char> b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    };
    // One byte wrong.
    if (got.size() >= want.size())
    {
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < want.size(); ++i)
            wrong += got[i] != want[i] ? 1 : 0;
        if (wrong <= 1)
            return true;
    }
    // One byte too many: a real-time byte that came in, say.
    if (got.size() > want.size())
    {
        for (std::size_t extra = 0; extra < want.size(); ++extra)
        {
            if (same(got.first(extra), want.first(extra)) &&
                same(got.subspan(extra + 1, want.size() - extra), want.subspan(extra)))
                return true;
        }
    }
    // One byte lost.
    if (got.size() + 1 >= want.size())
    {
        for (std::size_t lost = 0; lost < want.size(); ++lost)
        {
            if (same(got.first(lost), want.first(lost)) &&
                same(got.subspan(lost, want.size() - 1 - lost), want.subspan(lost + 1)))
                return true;
        }
    }
    return false;
}

bool CBankEntryShape::HasMakersID(std::span<const unsigned char> bytes) const
{
    constexpr std::size_t kIDEnd = 4;
    return bytes.size() >= kIDEnd && std::equal(bytes.begin() + 1, bytes.begin() + kIDEnd, Head.begin() + 1);
}

namespace
{
// Looks through a file's bytes, buffer after buffer, for the message that
// stands for the next entry, noting in found what it passes over.
class CEntryScan
{
public:
    CEntryScan(CBankEntryMessage& found, const CBankEntryShape& shape, std::uint64_t offset)
        : m_found(found), m_shape(shape), m_header(HeaderBits(shape)), m_position(offset)
    {
    }

    // The bytes that follow; true once the message is found.
    bool Take(const unsigned char* bytes, std::size_t count)
    {
        std::size_t i = 0;
        while (i < count)
        {
            const std::size_t taken = m_inside ? Inside(bytes + i, count - i) : Outside(bytes[i]);
            if (m_done)
                return true;
            i += taken;
            m_position += taken;
        }
        return false;
    }

    // The file has ended.
    void End()
    {
        if (m_inside && Ended(eFound::Cut, m_position, false))
            return;
        if (m_inside)
            m_found.PassedOver = m_found.PassedOtherSysEx = true;
        // The rest of the file holds no entry: all of it is passed over.
        m_found.Start = m_found.Next = m_position;
        m_found.Message.Clear();
    }

private:
    using eFound = CBankEntryMessage::eFound;

    // Header bytes 1 to 6, byte 1 highest.
    static std::uint64_t HeaderBits(const CBankEntryShape& shape)
    {
        std::uint64_t bits = 0;
        for (std::size_t i = 1; i < CBankEntryShape::kHeadLength; ++i)
            bits = bits << 8 | shape.Head[i];
        return bits;
    }

    // The last six bytes are header bytes 1 to 6 but for one that may be
    // wrong: nothing is left once that byte is cleared.
    bool EndsWithHeader(std::uint64_t last) const
    {
        constexpr unsigned kBits = 8 * (CBankEntryShape::kHeadLength - 1);
        std::uint64_t wrong = (last ^ m_header) & ((std::uint64_t{1} << kBits) - 1);
        if (wrong == 0)
            return true;
        const unsigned lowest = static_cast<unsigned>(std::countr_zero(wrong)) / 8 * 8;
        wrong &= ~(std::uint64_t{0xFF} << lowest);
        return wrong == 0;
    }

    // The message has ended at next (past its F7, at the F0 of the next, or
    // at the file's end): it is taken when it may be an entry or is the
    // maker's.
    bool Ended(eFound how, std::uint64_t next, bool withEndByte)
    {
        const std::optional<eKind> kind = Classify(m_shape, BytesOf(m_found.Message), m_length, withEndByte);
        if (!kind)
            return false;
        m_found.Found = how;
        m_found.Kind = *kind;
        m_found.Next = next;
        m_done = true;
        return true;
    }

    // Bytes inside a message, up to and with the next start or end byte;
    // how many were taken.
    std::size_t Inside(const unsigned char* bytes, std::size_t count)
    {
        CSysExStream& message = m_found.Message;
        const unsigned char byte = bytes[0];
        if (byte == CSysExStream::kStart && !MayBeMakers(m_shape, message))
        {
            // Cut short by the next message, which is looked at afresh.
            if (Ended(eFound::Whole, m_position, false))
                return 0;
            m_inside = false;
            message.Clear();
            m_found.PassedOver = m_found.PassedOtherSysEx = true;
            return 0;
        }
        // The body in one go: up to the next start or end byte.
        std::size_t body = 1;
        if (byte != CSysExStream::kEnd)
        {
            while (body < count && bytes[body] != CSysExStream::kStart && bytes[body] != CSysExStream::kEnd)
                ++body;
            // With its end byte, when that follows.
            if (body < count && bytes[body] == CSysExStream::kEnd)
                ++body;
        }
        m_length += body;
        // Kept while it may be the maker's, and no further than any message
        // the editor reads: past that only where it ends is of use. Of
        // another's, only what tells it.
        const std::size_t keep = message.size() < kHeadBytes ? std::min(body, kHeadBytes - message.size()) : 0;
        message.AppendRead(std::span<const unsigned char>(bytes, keep));
        if (message.size() >= kHeadBytes && m_shape.HasMakersID(BytesOf(message)))
        {
            const std::size_t room =
                CSysExStream::kMaxReadLength - std::min(message.size(), CSysExStream::kMaxReadLength);
            message.AppendRead(std::span<const unsigned char>(bytes + keep, std::min(body - keep, room)));
        }
        if (bytes[body - 1] != CSysExStream::kEnd)
            return body;
        if (!Ended(eFound::Whole, m_position + body, true))
        {
            // Another maker's message, passed over whole.
            m_inside = false;
            message.Clear();
            m_found.PassedOver = m_found.PassedOtherSysEx = true;
        }
        return body;
    }

    // One byte between messages.
    std::size_t Outside(unsigned char byte)
    {
        if (byte == CSysExStream::kStart)
        {
            m_inside = true;
            m_found.Start = m_position;
            m_length = 1;
            m_found.Message.AppendRead(byte);
            EndRun();
            return 1;
        }
        m_found.PassedOver = true;
        if (byte == CSysExStream::kEnd)
        {
            RemainsEnd();
            return 1;
        }
        // Real-time bytes come in between any two bytes.
        if (IsRealTime(byte))
            return 1;
        // A status byte begins a short message.
        if (byte >= 0x80)
        {
            EndRun();
            return 1;
        }
        if (m_runLength == 0)
        {
            m_runStart = m_position;
            m_runHead.assign(1, CSysExStream::kStart);
            m_runLast = 0;
        }
        ++m_runLength;
        if (m_runHead.size() < kHeadBytes)
            m_runHead.push_back(byte);
        m_runLast = m_runLast << 8 | byte;
        if (!m_headerFound && m_runLength >= CBankEntryShape::kHeadLength - 1 && EndsWithHeader(m_runLast))
        {
            m_headerFound = true;
            m_headerAt = m_position + 2 - CBankEntryShape::kHeadLength;
        }
        return 1;
    }

    // An end byte outside any message: the end of one whose start is
    // missing. The rest of a dump is an entry that lost its F0 (and any
    // bytes of its header up to where the rest is told); the rest of one of
    // the maker's is the maker's; anything else is passed over.
    void RemainsEnd()
    {
        if (m_runLength == 0)
            m_runHead.assign(1, CSysExStream::kStart);
        std::optional<eKind> kind;
        if (m_headerFound || m_runLength + 2 == m_shape.Length)
            kind = eKind::Entry;
        else if (m_shape.HasMakersID(m_runHead))
            kind = eKind::OtherOfMakers;
        if (!kind)
        {
            m_found.PassedRemains = true;
            EndRun();
            return;
        }
        m_found.Found = eFound::Whole;
        m_found.Kind = *kind;
        m_found.StartLost = true;
        m_found.Start = m_headerFound ? m_headerAt : m_runLength == 0 ? m_position : m_runStart;
        m_found.Next = m_position + 1;
        m_done = true;
    }

    void EndRun()
    {
        m_runLength = 0;
        m_headerFound = false;
    }

    CBankEntryMessage& m_found;
    const CBankEntryShape& m_shape;
    const std::uint64_t m_header;
    std::uint64_t m_position;
    bool m_done = false;
    bool m_inside = false;
    // Bytes of the message, all of them, whether kept or not.
    std::uint64_t m_length = 0;
    // The data bytes in a row outside any message (real-time bytes among
    // them left out): where the row began, how many, the first of them
    // after an F0 (what the row would start with had its F0 been lost), the
    // last eight, and where among them a dump's header began. Short
    // messages just before a dump that lost its F0 leave their data bytes
    // in front of it.
    std::uint64_t m_runStart = 0;
    std::uint64_t m_runLength = 0;
    std::vector<unsigned char> m_runHead;
    std::uint64_t m_runLast = 0;
    bool m_headerFound = false;
    std::uint64_t m_headerAt = 0;
};
} // namespace

CBankEntryMessage CBankEntryMessage::Find(const wxFileName& path, std::uint64_t offset, const CBankEntryShape& shape)
{
    // Callers say why a file cannot be read in their own words.
    wxLogNull quiet;
    CBankEntryMessage found;
    found.Start = found.Next = offset;
    const wxString name = path.GetFullPath();
    const eFileKind kind = FileKindAt(std::filesystem::path(static_cast<const char*>(name.fn_str())));
    if (kind != eFileKind::File)
    {
        found.Error = kind == eFileKind::Missing ? std::make_error_code(std::errc::no_such_file_or_directory)
                                                 : NotAFileCause(kind);
        return found;
    }
    wxFile file;
    errno = 0;
    if (!file.Open(name, wxFile::read) || file.Seek(static_cast<wxFileOffset>(offset)) == wxInvalidOffset)
    {
        found.Error = ErrnoCause();
        return found;
    }
    CEntryScan scan(found, shape, offset);
    std::vector<unsigned char> buffer(65536);
    for (;;)
    {
        errno = 0;
        const ssize_t got = file.Read(buffer.data(), buffer.size());
        if (got == wxInvalidOffset)
            found.Error = ErrnoCause();
        if (got <= 0)
            break;
        if (scan.Take(buffer.data(), static_cast<std::size_t>(got)))
            return found;
    }
    scan.End();
    return found;
}

CBankEntryMessage::eRead CBankEntryMessage::ReadInto(IBulkDump& bank, int index) const
{
    if (Found == eFound::None)
        return eRead::None;
    if (Kind == eKind::OtherOfMakers)
        return eRead::OtherOfMakers;
    IBulkEntry& entry = *bank.GetEntry(index);
    // A dump the file ends inside is cut short; one as long as a dump or
    // longer lost its end byte.
    if (Found == eFound::Cut)
        return Next - Start < static_cast<std::uint64_t>(entry.GetLength()) ? eRead::Cut : eRead::Damaged;
    // Only a whole message is a dump: one that lost its F0, or with a start
    // or end byte inside it, is damaged.
    if (StartLost || !Message.IsValid())
        return eRead::Damaged;
    // The end of a message passed over before it may be this entry with its
    // start lost, and the dump found the next one: a dump proves its place
    // by its location byte.
    if (PassedRemains && (Message.size() <= kLocationByte || static_cast<int>(Message[kLocationByte]) != index))
        return eRead::Damaged;
    int pos = 0;
    if (!entry.FromSysEx(Message, &pos))
        return eRead::Damaged;
    // The bank saves otherwise than the file holds it: without what was
    // passed over, or with the entry as it was mended.
    if (PassedOver || entry.WasMendedOnReading())
        bank.SetModified(true);
    return eRead::Read;
}
