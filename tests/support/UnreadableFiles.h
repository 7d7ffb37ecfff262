#pragma once

#include "tests/support/FileNode.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

// What may stand where a file is to be read, each made at a path of the
// test's own folder. Each says false where this machine cannot make it,
// and the test skips that row, saying so.
namespace UnreadableFiles
{
// Nothing at all.
inline bool Missing(const std::filesystem::path&)
{
    return true;
}

inline bool Folder(const std::filesystem::path& path)
{
    std::string why;
    return MakeFileNode(path, eFileNode::Folder, why);
}

inline bool Pipe(const std::filesystem::path& path)
{
    std::string why;
    return MakeFileNode(path, eFileNode::Pipe, why);
}

// A node with the null device's numbers: only root may make one.
inline bool Device(const std::filesystem::path& path)
{
    std::string why;
    return MakeFileNode(path, eFileNode::NullDevice, why);
}

// A file that its owner may not read; root reads it all the same.
inline bool NotToBeRead(const std::filesystem::path& path)
{
    if (geteuid() == 0)
        return false;
    std::ofstream(path) << "not to be read";
    std::filesystem::permissions(path, std::filesystem::perms::none);
    return true;
}

inline constexpr const char* kWhySkipped = "cannot be made here (root reads any file; only root makes a device)";
}
