// Writing a file beside its target and renaming it into place.
#include "Platform/OS/AtomicFileWriter.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace KestrinEngine::Platform {

bool IsLockedFile(const std::filesystem::path& path)
{
    struct stat status { };
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    // The mode bits decide, whoever runs the program (root may write anything): a file nobody may write is
    // one the user locked. A file this user may not write, though others may, is locked for this user.
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
           (::access(path.c_str(), W_OK) != 0 && errno == EACCES);
}

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target)
    : target_(std::move(target))
    , temporary_(target_.string() + ".tmp")
{
    file_ = std::fopen(temporary_.c_str(), "wb");
    if (file_ == nullptr) {
        Fail("cannot create " + temporary_.string() + ": " + std::strerror(errno));
    }
}

AtomicFileWriter::~AtomicFileWriter()
{
    if (file_ != nullptr) {
        std::fclose(file_);
    }
    if (!committed_) {
        std::error_code ignored;
        std::filesystem::remove(temporary_, ignored);
    }
}

void AtomicFileWriter::Fail(const std::string& what)
{
    if (!failed_) {
        error_ = what;
    }
    failed_ = true;
}

bool AtomicFileWriter::Write(std::string_view text)
{
    if (!Ok()) {
        return false;
    }
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) {
        Fail("cannot write " + temporary_.string() + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

bool AtomicFileWriter::Commit()
{
    if (file_ == nullptr || failed_) {
        return false;
    }
    // A locked file is never replaced; one that is replaced keeps its permission bits.
    struct stat existing { };
    const bool replaces = ::stat(target_.c_str(), &existing) == 0;
    if (IsLockedFile(target_)) {
        Fail(target_.string() + " is read-only: it was not replaced");
    } else if (std::ferror(file_) != 0) {
        Fail("cannot write " + temporary_.string());
    } else if (std::fflush(file_) != 0 || ::fsync(fileno(file_)) != 0) {
        Fail("cannot flush " + temporary_.string() + ": " + std::strerror(errno));
    } else if (replaces && S_ISREG(existing.st_mode) && ::fchmod(fileno(file_), existing.st_mode & 07777) != 0) {
        Fail("cannot give " + temporary_.string() + " the permissions of " + target_.string() + ": " +
             std::strerror(errno));
    }
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (closed != 0) {
        Fail("cannot close " + temporary_.string() + ": " + std::strerror(errno));
    }
    if (failed_) {
        return false;
    }
    std::error_code renameError;
    std::filesystem::rename(temporary_, target_, renameError);
    if (renameError) {
        Fail("cannot replace " + target_.string() + ": " + renameError.message());
        return false;
    }
    committed_ = true;
    return true;
}

} // namespace KestrinEngine::Platform
