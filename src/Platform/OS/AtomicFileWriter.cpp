// Writing a file beside its target and renaming it into place.
#include "Platform/OS/AtomicFileWriter.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <unistd.h>

namespace KestrinEngine::Platform {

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
    if (std::ferror(file_) != 0) {
        Fail("cannot write " + temporary_.string());
    } else if (std::fflush(file_) != 0 || ::fsync(fileno(file_)) != 0) {
        Fail("cannot flush " + temporary_.string() + ": " + std::strerror(errno));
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
