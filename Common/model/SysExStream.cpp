#include "Common/model/SysExStream.h"

#include "Common/model/FileKind.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

namespace
{
namespace fs = std::filesystem;

fs::path ToPath(const wxString& name)
{
    return fs::path(static_cast<const char*>(name.fn_str()));
}

wxString FromPath(const fs::path& path)
{
    return wxString(path.c_str(), *wxConvFileName);
}

// Keeps the first failure's cause: cleaning up after it may change errno.
bool Failed(std::error_code& error, int code = errno)
{
    if (!error)
        error = std::error_code(code != 0 ? code : EIO, std::generic_category());
    return false;
}

// A short write is followed by another, which names the cause (a full disk).
bool WriteAll(wxFile& file, const std::vector<unsigned char>& bytes, std::error_code& error)
{
    const unsigned char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0)
    {
        errno = 0;
        const std::size_t written = file.Write(data, left);
        if (written == 0)
            return Failed(error);
        data += written;
        left -= written;
    }
    return true;
}

// Only a regular file is read or written (or made): opening a pipe blocks
// until its other end is opened, a device swallows bytes or gives them
// without end, and replacing either by a file would take it away. Never
// opened, they cannot block a save or a read.
bool IsRefusedTarget(const fs::path& target, std::error_code& error)
{
    const eFileKind found = FileKindAt(target);
    if (found == eFileKind::Missing || found == eFileKind::File)
        return false;
    if (!error)
        error = NotAFileCause(found);
    return true;
}

// Writes into the file itself, appending or truncating it; a missing file
// is created with 0666 less the process's mask.
bool WriteInPlace(const wxString& name, const std::vector<unsigned char>& bytes, bool append,
                  std::error_code& error)
{
    if (IsRefusedTarget(ToPath(name), error))
        return false;
    if (wxFileExists(name) && !wxFileName::IsFileWritable(name))
        return Failed(error, EACCES);
    wxFile file;
    if (!file.Open(name, append ? wxFile::write_append : wxFile::write, wxS_DEFAULT))
        return Failed(error);
    const bool written = WriteAll(file, bytes, error);
    return (file.Close() || Failed(error)) && written;
}

// A new file beside the target that nobody else has; created with 0666 less
// the process's mask, like the target would have been.
bool CreateTempBeside(const fs::path& target, wxFile& file, wxString& name, std::error_code& error)
{
    static std::atomic<unsigned> s_counter{0};
    const fs::path folder = target.parent_path();
    // Built by appending: GCC 12 misreports "." + string at -O3.
    std::string stem = ".";
    stem += target.filename().string();
    stem += ".tmp";
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        std::string unique = stem;
        unique += std::to_string(getpid());
        unique += '.';
        unique += std::to_string(s_counter++);
        name = FromPath(folder / unique);
        if (file.Create(name, false, wxS_DEFAULT))
            return true;
        const int cause = errno;
        if (wxFileExists(name))
            continue;
        return Failed(error, cause);
    }
    return Failed(error, EEXIST);
}

// Writes the bytes to a temporary file in the same folder and renames it
// over the target, so that a failed save never leaves a truncated file.
bool ReplaceFile(const wxString& name, const std::vector<unsigned char>& bytes, std::error_code& error)
{
    std::error_code ec;
    fs::path target = ToPath(name);
    if (wxFileExists(name) && !wxFileName::IsFileWritable(name))
        return Failed(error, EACCES);
    // Saving through a link writes the file it points to, as an in-place
    // write would, instead of replacing the link.
    if (fs::is_symlink(fs::symlink_status(target, ec)))
    {
        target = fs::weakly_canonical(target, ec);
        if (ec)
            return Failed(error, ec.value());
    }

    if (IsRefusedTarget(target, error))
        return false;
    const fs::file_status old = fs::status(target, ec);

    wxFile file;
    wxString tempName;
    if (!CreateTempBeside(target, file, tempName, error))
        return false;
    const fs::path temp = ToPath(tempName);

    bool ok = true;
    if (fs::is_regular_file(old))
    {
        fs::permissions(temp, old.permissions(), fs::perm_options::replace, ec);
        ok = !ec || Failed(error, ec.value());
    }
    ok = ok && WriteAll(file, bytes, error);
    errno = 0;
    ok = ok && (file.Flush() || Failed(error));
    errno = 0;
    ok = (file.Close() || Failed(error)) && ok;
    if (ok)
    {
        fs::rename(temp, target, ec);
        ok = !ec || Failed(error, ec.value());
    }
    if (!ok)
        fs::remove(temp, ec);
    return ok;
}
}

CSysExStream::CSysExStream(std::initializer_list<unsigned char> bytes)
    : CSysExStream(std::span<const unsigned char>(bytes.begin(), bytes.size()))
{
}

CSysExStream::CSysExStream(std::span<const unsigned char> bytes)
{
    AppendBytes(bytes);
}

CSysExStream CSysExStream::FromRawBytes(std::vector<unsigned char> bytes)
{
    CSysExStream stream;
    stream.m_bytes = std::move(bytes);
    return stream;
}

void CSysExStream::CopyKept(unsigned char* out, const unsigned char* in, std::size_t count)
{
    // Nearly every byte of a dump is below 80: eight at a time while none
    // of them is above.
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    std::size_t i = 0;
    for (; i + sizeof(uint64_t) <= count; i += sizeof(uint64_t))
    {
        uint64_t word;
        std::memcpy(&word, in + i, sizeof word);
        if ((word & kHighBits) == 0)
        {
            std::memcpy(out + i, &word, sizeof word);
            continue;
        }
        for (std::size_t k = i; k < i + sizeof word; ++k)
            out[k] = Kept(in[k]);
    }
    for (; i < count; ++i)
        out[i] = Kept(in[i]);
}

void CSysExStream::AppendRead(unsigned char byte)
{
    if (Kept(byte) != byte)
        m_cleared.push_back({m_bytes.size(), byte});
    m_bytes.push_back(Kept(byte));
}

void CSysExStream::AppendRead(std::span<const unsigned char> bytes)
{
    m_bytes.reserve(m_bytes.size() + bytes.size());
    for (const unsigned char byte : bytes)
        AppendRead(byte);
}

bool CSysExStream::HasClearedBytesBefore(std::size_t end) const
{
    return !m_cleared.empty() && m_cleared.front().Index < end;
}

void CSysExStream::Put(std::size_t index, unsigned char byte)
{
    m_bytes[index] = Kept(byte);
    std::erase_if(m_cleared, [index](const CClearedByte& cleared) { return cleared.Index == index; });
}

int CSysExStream::AppendStream(const CSysExStream& other)
{
    const int count = other.GetLength();
    if (&other == this)
    {
        const std::vector<unsigned char> copy = m_bytes;
        AppendBytes(copy);
    }
    else
    {
        AppendBytes(other.m_bytes);
    }
    return count;
}

CSysExStream CSysExStream::Tail(std::size_t offset) const
{
    // The bytes are well formed already: copied as they stand.
    CSysExStream tail;
    if (offset < m_bytes.size())
        tail.m_bytes.assign(m_bytes.begin() + static_cast<long>(offset), m_bytes.end());
    for (const CClearedByte& cleared : m_cleared)
    {
        if (cleared.Index >= offset)
            tail.m_cleared.push_back({cleared.Index - offset, cleared.Byte});
    }
    return tail;
}

void CSysExStream::AppendZeros(int n)
{
    if (n > 0)
        m_bytes.insert(m_bytes.end(), static_cast<std::size_t>(n), 0);
}

void CSysExStream::Clear()
{
    m_bytes.clear();
    m_cleared.clear();
}

bool CSysExStream::HasNonZeroByte() const
{
    return std::any_of(m_bytes.begin(), m_bytes.end(), [](unsigned char b) { return b != 0; });
}

bool CSysExStream::IsValid() const
{
    if (m_bytes.size() <= 4 || m_bytes.front() != kStart || m_bytes.back() != kEnd)
        return false;
    return std::none_of(m_bytes.begin() + 4, m_bytes.end() - 1,
                        [](unsigned char b) { return (b & 0x80) != 0; });
}

bool CSysExStream::WriteToFile(const wxFileName& path, bool append, std::error_code* error) const
{
    // Callers tell the user about a failed save in their own words.
    wxLogNull quiet;
    const wxString name = path.GetFullPath();
    std::error_code cause;
    const bool written = append ? WriteInPlace(name, m_bytes, true, cause) : ReplaceFile(name, m_bytes, cause);
    if (error)
        *error = cause;
    return written;
}

bool CSysExStream::ReadFromFile(const wxFileName& path, unsigned offset, unsigned* next, std::error_code* error)
{
    wxLogNull quiet;
    std::error_code cause;
    const bool read = ReadMessage(path, offset, next, cause);
    if (error)
        *error = cause;
    return read;
}

bool CSysExStream::ReadMessage(const wxFileName& path, unsigned offset, unsigned* next, std::error_code& error)
{
    if (IsRefusedTarget(ToPath(path.GetFullPath()), error))
        return false;
    wxFile file;
    if (!file.Open(path.GetFullPath(), wxFile::read))
        return Failed(error);
    Clear();

    unsigned position = offset;
    if (file.Seek(offset) != wxInvalidOffset)
    {
        bool started = false;
        bool ended = false;
        unsigned char buffer[4096];
        while (!ended)
        {
            errno = 0;
            const ssize_t got = file.Read(buffer, sizeof buffer);
            if (got == wxInvalidOffset)
                Failed(error);
            if (got <= 0)
                break;
            for (ssize_t i = 0; i < got && !ended; ++i)
            {
                if (started && m_bytes.size() >= kMaxReadLength)
                {
                    // Past the bound nothing more is kept: only where the
                    // message ends is still of use.
                    ended = !next;
                    if (ended)
                        break;
                    const auto* end = static_cast<const unsigned char*>(std::memchr(buffer + i, kEnd, got - i));
                    ended = end != nullptr;
                    position += static_cast<unsigned>((ended ? end + 1 : buffer + got) - (buffer + i));
                    break;
                }
                const unsigned char byte = buffer[i];
                ++position;
                if (!started && byte != kStart)
                    continue;
                started = true;
                AppendRead(byte);
                ended = byte == kEnd;
            }
        }
    }
    if (next)
        *next = position;
    return IsValid();
}
