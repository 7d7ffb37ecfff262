#include "Common/model/BankEntryMessage.h"

#include "Common/model/FileKind.h"
#include "Common/model/SysExHeader.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>

namespace
{
constexpr unsigned char kMakerID[] = {0x00, 0x3E, 0x71};
constexpr std::size_t kMakerIDEnd = 1 + sizeof kMakerID;

// Bytes 1 to 3 are the maker's ID.
bool IsMakers(const CSysExStream& message)
{
    return message.size() >= kMakerIDEnd && std::equal(message.begin() + 1, message.begin() + kMakerIDEnd, kMakerID);
}

std::error_code ErrnoCause()
{
    return std::error_code(errno != 0 ? errno : EIO, std::generic_category());
}
} // namespace

CBankEntryMessage CBankEntryMessage::Find(const wxFileName& path, std::uint64_t offset)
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

    CSysExStream& message = found.Message;
    bool inside = false;
    // Data bytes in a row outside any message, up to the byte read.
    std::size_t dataRun = 0;
    std::uint64_t position = offset;
    unsigned char buffer[16384];
    for (;;)
    {
        errno = 0;
        const ssize_t got = file.Read(buffer, sizeof buffer);
        if (got == wxInvalidOffset)
            found.Error = ErrnoCause();
        if (got <= 0)
            break;
        for (ssize_t i = 0; i < got; ++i, ++position)
        {
            const unsigned char byte = buffer[i];
            if (inside && byte == CSysExStream::kStart && !IsMakers(message))
            {
                // Another maker's message cut short: what follows is looked at
                // afresh.
                inside = false;
                message.Clear();
                found.PassedOver = true;
            }
            if (!inside)
            {
                if (byte != CSysExStream::kStart)
                {
                    found.PassedOver = true;
                    if (byte == CSysExStream::kEnd && dataRun >= static_cast<std::size_t>(CSysExHeader::kLength))
                        found.PassedRemains = true;
                    dataRun = byte < 0x80 ? dataRun + 1 : 0;
                    continue;
                }
                inside = true;
                found.Start = position;
                dataRun = 0;
            }
            // Kept while it may be the maker's, and no further than any
            // message the editor reads: past that only where it ends is of
            // use.
            if (message.size() < kMakerIDEnd ||
                (message.size() < CSysExStream::kMaxReadLength && IsMakers(message)))
                message.AppendRead(byte);
            if (byte != CSysExStream::kEnd)
                continue;
            if (IsMakers(message))
            {
                found.Found = eFound::Whole;
                found.Next = position + 1;
                return found;
            }
            // Another maker's message, passed over whole.
            inside = false;
            message.Clear();
            found.PassedOver = true;
        }
    }
    if (inside && IsMakers(message))
    {
        found.Found = eFound::Cut;
        found.Next = position;
        return found;
    }
    // The rest of the file holds no entry: all of it is passed over.
    found.PassedOver = found.PassedOver || position > offset;
    found.Start = found.Next = position;
    message.Clear();
    return found;
}
