// Writing a file so that the previous version survives any failure: the text goes to a temporary file
// beside the target, which is flushed, synced and then renamed over the target in one step. A target the
// user locked (its mode bits give no write permission) is never replaced; a replaced one keeps its mode.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace KestrinEngine::Platform {

// The path is a regular file that may not be written: no write bit is set in its mode (judged from the bits,
// so that it holds for root as well), or this user may not write it.
bool IsLockedFile(const std::filesystem::path& path);

class AtomicFileWriter {
public:
    // Opens "<target>.tmp" for binary writing; Ok() tells whether that worked.
    explicit AtomicFileWriter(std::filesystem::path target);
    // Removes the temporary file when Commit did not succeed.
    ~AtomicFileWriter();

    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool Ok() const { return file_ != nullptr && !failed_; }
    // The open temporary file, for writers that work on a stdio stream; null when the open failed.
    std::FILE* File() const { return file_; }
    bool Write(std::string_view text);

    // Flushes and closes the temporary file and renames it over the target, giving it the target's
    // permission bits. False, with the target untouched, when anything failed or the target is locked;
    // Error() then says what.
    bool Commit();
    const std::string& Error() const { return error_; }

private:
    void Fail(const std::string& what);

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
    bool committed_ = false;
    std::string error_;
};

} // namespace KestrinEngine::Platform
