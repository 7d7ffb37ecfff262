#include "Common/model/FileKind.h"

#include <string>

namespace
{
namespace fs = std::filesystem;

// The causes that the system has no code of its own for; the value is the
// kind found.
class CFileKindCategory final : public std::error_category
{
public:
    const char* name() const noexcept override { return "file kind"; }
    std::string message(int value) const override
    {
        return std::string("Is ") + FileKindName(static_cast<eFileKind>(value));
    }
};

const CFileKindCategory s_category;
}

eFileKind FileKindAt(const fs::path& path)
{
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error || !fs::exists(status))
        return eFileKind::Missing;
    if (fs::is_regular_file(status))
        return eFileKind::File;
    if (fs::is_directory(status))
        return eFileKind::Folder;
    if (fs::is_fifo(status))
        return eFileKind::Pipe;
    if (fs::is_character_file(status) || fs::is_block_file(status))
        return eFileKind::Device;
    if (fs::is_socket(status))
        return eFileKind::Socket;
    return eFileKind::Other;
}

const char* FileKindName(eFileKind kind)
{
    switch (kind)
    {
    case eFileKind::Folder:
        return "a folder";
    case eFileKind::Pipe:
        return "a named pipe";
    case eFileKind::Device:
        return "a device";
    case eFileKind::Socket:
        return "a socket";
    case eFileKind::Other:
        return "a special file";
    case eFileKind::Missing:
    case eFileKind::File:
        break;
    }
    return "";
}

std::error_code NotAFileCause(eFileKind kind)
{
    if (kind == eFileKind::Folder)
        return std::make_error_code(std::errc::is_a_directory);
    return {static_cast<int>(kind), s_category};
}
