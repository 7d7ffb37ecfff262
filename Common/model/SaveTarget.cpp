#include "Common/model/SaveTarget.h"

#include <string>

namespace
{
namespace fs = std::filesystem;

// The causes that the system has no code of its own for; the value is the
// kind of target found.
class CSaveTargetCategory final : public std::error_category
{
public:
    const char* name() const noexcept override { return "save target"; }
    std::string message(int value) const override
    {
        return std::string("Is ") + SaveTargetName(static_cast<eSaveTarget>(value));
    }
};

const CSaveTargetCategory s_category;
}

eSaveTarget SaveTargetAt(const fs::path& path)
{
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error || !fs::exists(status))
        return eSaveTarget::Missing;
    if (fs::is_regular_file(status))
        return eSaveTarget::File;
    if (fs::is_directory(status))
        return eSaveTarget::Folder;
    if (fs::is_fifo(status))
        return eSaveTarget::Pipe;
    if (fs::is_character_file(status) || fs::is_block_file(status))
        return eSaveTarget::Device;
    if (fs::is_socket(status))
        return eSaveTarget::Socket;
    return eSaveTarget::Other;
}

const char* SaveTargetName(eSaveTarget target)
{
    switch (target)
    {
    case eSaveTarget::Folder:
        return "a folder";
    case eSaveTarget::Pipe:
        return "a named pipe";
    case eSaveTarget::Device:
        return "a device";
    case eSaveTarget::Socket:
        return "a socket";
    case eSaveTarget::Other:
        return "a special file";
    case eSaveTarget::Missing:
    case eSaveTarget::File:
        break;
    }
    return "";
}

std::error_code NotAFileCause(eSaveTarget target)
{
    if (target == eSaveTarget::Folder)
        return std::make_error_code(std::errc::is_a_directory);
    return {static_cast<int>(target), s_category};
}
