// Whole-file reads through the system's own calls, whose failures carry a reason.
#include "Platform/OS/WholeFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace KestrinEngine::Platform {

namespace {

std::string Reason(int error)
{
    return std::system_category().message(error);
}

} // namespace

WholeFile ReadWholeFile(const std::filesystem::path& path)
{
    WholeFile file;
    // Opened without waiting, so a pipe without a writer or a terminal never holds up the program.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0) {
        file.missing = errno == ENOENT;
        file.error = Reason(errno);
        return file;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        file.error = Reason(errno);
    } else if (S_ISDIR(status.st_mode)) {
        file.error = Reason(EISDIR);
    } else if (!S_ISREG(status.st_mode)) {
        file.error = "it is not a regular file";
    } else {
        // The size is a first guess only: files below /proc report none and files may grow while read.
        file.text.reserve(static_cast<std::size_t>(status.st_size));
        char buffer[65536];
        while (true) {
            const ssize_t got = ::read(descriptor, buffer, sizeof(buffer));
            if (got > 0) {
                file.text.append(buffer, static_cast<std::size_t>(got));
            } else if (got == 0) {
                break;
            } else if (errno != EINTR) {
                file.error = Reason(errno);
                break;
            }
        }
    }
    ::close(descriptor);
    if (!file.error.empty())
        file.text.clear();
    return file;
}

} // namespace KestrinEngine::Platform
