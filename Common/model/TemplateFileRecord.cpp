#include "Common/model/TemplateFileRecord.h"

#include "Common/model/FileKind.h"
#include "Common/model/SysExStream.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>

namespace
{
std::filesystem::path ToPath(const wxFileName& path)
{
    return std::filesystem::path(static_cast<const char*>(path.GetFullPath().fn_str()));
}

// The file's first limit + 1 bytes at most: enough to tell that it holds
// more than limit. Nothing when it cannot be read.
std::optional<std::vector<unsigned char>> ReadUpTo(const wxFileName& path, std::size_t limit)
{
    wxLogNull quiet;
    wxFile file;
    if (FileKindAt(ToPath(path)) != eFileKind::File || !file.Open(path.GetFullPath(), wxFile::read))
        return std::nullopt;
    std::vector<unsigned char> bytes(limit + 1);
    std::size_t got = 0;
    while (got < bytes.size())
    {
        const ssize_t read = file.Read(bytes.data() + got, bytes.size() - got);
        if (read == wxInvalidOffset)
            return std::nullopt;
        if (read == 0)
            break;
        got += static_cast<std::size_t>(read);
    }
    bytes.resize(got);
    return bytes;
}
} // namespace

bool CTemplateFileRecord::IsOneMessage(std::span<const unsigned char> bytes)
{
    if (bytes.size() <= 4 || bytes.front() != CSysExStream::kStart || bytes.back() != CSysExStream::kEnd)
        return false;
    // A start byte inside is a second message, or a dump that lost its end
    // byte; an end byte inside ends the first before the file does.
    return std::none_of(bytes.begin() + 1, bytes.end() - 1,
                        [](unsigned char byte) { return byte == CSysExStream::kStart || byte == CSysExStream::kEnd; });
}

void CTemplateFileRecord::Take(const wxFileName& path)
{
    // No message the editor reads is longer than the bound.
    std::optional<std::vector<unsigned char>> bytes = ReadUpTo(path, CSysExStream::kMaxReadLength);
    Take(bytes ? std::move(*bytes) : std::vector<unsigned char>());
}

void CTemplateFileRecord::Take(std::vector<unsigned char> written)
{
    m_bytes = IsOneMessage(written) ? std::move(written) : std::vector<unsigned char>();
}

bool CTemplateFileRecord::MayWriteOver(const wxFileName& path) const
{
    const eFileKind kind = FileKindAt(ToPath(path));
    if (kind != eFileKind::File)
        return true;
    if (m_bytes.empty())
        return false;
    const std::optional<std::vector<unsigned char>> now = ReadUpTo(path, m_bytes.size());
    return now && *now == m_bytes;
}
