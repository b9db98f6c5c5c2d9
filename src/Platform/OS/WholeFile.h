// Reading a whole file into memory, for every reader of the program's files. A name that does not lead to
// a regular file (a folder, a device, a pipe, a link that loops) or a file whose read fails is refused with
// the system's reason, never by an exception; a pipe or a device is never waited on.
#pragma once

#include <filesystem>
#include <string>

namespace KestrinEngine::Platform {

struct WholeFile {
    std::string text;
    // Empty when the file was read; else why not, in the system's words ("Is a directory", "Permission
    // denied", "Too many levels of symbolic links", "Input/output error").
    std::string error;
    // No file of that name (a missing file, or a link to one).
    bool missing = false;

    explicit operator bool() const { return error.empty(); }
};

// The whole file at `path`, as bytes.
WholeFile ReadWholeFile(const std::filesystem::path& path);

} // namespace KestrinEngine::Platform
