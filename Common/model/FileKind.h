#pragma once

#include <filesystem>
#include <system_error>

// What a path names. Files are read and written only where a regular file is
// (or, for a write, nothing): opening a pipe blocks until the other end is
// opened, a device may swallow bytes or give them without end, and a folder
// or socket holds no file.
enum class eFileKind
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
// searched counts as missing: opening it says why it fails.
eFileKind FileKindAt(const std::filesystem::path& path);

// "a folder", "a named pipe", "a device", "a socket", "a special file"; empty
// for a file or nothing.
const char* FileKindName(eFileKind kind);

// The cause given when kind is found in place of a file: the system's "Is a
// directory" for a folder, words of the same kind for the others ("Is a
// named pipe").
std::error_code NotAFileCause(eFileKind kind);
