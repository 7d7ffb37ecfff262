#pragma once

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

// What stands at a path where a test wants something that is not a file.
enum class eFileNode
{
    Pipe,
    // Character devices made in the test's own folder with the numbers of
    // the machine's null and full devices: a save that wrongly writes or
    // replaces one harms nothing outside the folder.
    NullDevice,
    FullDevice,
    // A socket nobody listens on any more.
    Socket,
    Folder,
};

// The kind of file such a node is.
inline std::filesystem::file_type FileTypeOf(eFileNode kind)
{
    using std::filesystem::file_type;
    switch (kind)
    {
    case eFileNode::Pipe:
        return file_type::fifo;
    case eFileNode::NullDevice:
    case eFileNode::FullDevice:
        return file_type::character;
    case eFileNode::Socket:
        return file_type::socket;
    case eFileNode::Folder:
        return file_type::directory;
    }
    return file_type::unknown;
}

// Makes the node at path (which must not exist); false with the reason in
// why when it cannot be made here (making a device needs root, and a
// container may forbid it: the caller skips what needs it).
inline bool MakeFileNode(const std::filesystem::path& path, eFileNode kind, std::string& why)
{
    const auto failed = [&why, &path](const char* what, int code) {
        why = std::string("cannot make ") + what + " " + path.string() + ": " + std::strerror(code);
        return false;
    };
    switch (kind)
    {
    case eFileNode::Pipe:
        return ::mkfifo(path.c_str(), 0600) == 0 || failed("a named pipe", errno);
    case eFileNode::NullDevice:
    case eFileNode::FullDevice:
    {
        // Only the numbers are read from the machine's device.
        const char* model = kind == eFileNode::NullDevice ? "/dev/null" : "/dev/full";
        struct stat st{};
        if (::stat(model, &st) != 0 || !S_ISCHR(st.st_mode))
        {
            why = std::string("no character device ") + model + " to take the numbers of";
            return false;
        }
        return ::mknod(path.c_str(), S_IFCHR | 0666, st.st_rdev) == 0 || failed("a device", errno);
    }
    case eFileNode::Socket:
    {
        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (s < 0)
            return failed("a socket", errno);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string name = path.string();
        if (name.size() >= sizeof address.sun_path)
        {
            ::close(s);
            return failed("a socket (the path is too long)", ENAMETOOLONG);
        }
        name.copy(address.sun_path, name.size());
        const bool bound = ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        const int code = errno;
        ::close(s);
        return bound || failed("a socket", code);
    }
    case eFileNode::Folder:
    {
        std::error_code ec;
        return std::filesystem::create_directory(path, ec) || failed("a folder", ec ? ec.value() : EEXIST);
    }
    }
    return failed("an unknown kind of node", EINVAL);
}
