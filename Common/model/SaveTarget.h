#pragma once

#include <filesystem>
#include <system_error>

// What a save finds where it is to write. Only a regular file is replaced:
// writing into a pipe or a device blocks or goes nowhere, and a folder or
// socket cannot hold a file.
enum class eSaveTarget
{
    Missing,
    File,
    Folder,
    Pipe,
    Device,
    Socket,
    Other,
};

// What the path names, links followed. A path whose folders cannot be
// searched counts as missing: the write itself says why it fails.
eSaveTarget SaveTargetAt(const std::filesystem::path& path);

// "a folder", "a named pipe", "a device", "a socket", "a special file"; empty
// for a file or nothing.
const char* SaveTargetName(eSaveTarget target);

// The cause a save reports when it finds target in place of a file: the
// system's "Is a directory" for a folder, words of the same kind for the
// others ("Is a named pipe").
std::error_code NotAFileCause(eSaveTarget target);
