// Temporary folders for tests.
#include "support/TemporaryDirectory.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace KestrinEngine::Testing {

TemporaryDirectory::TemporaryDirectory()
{
    // mkdtemp replaces the six X in place with a unique ending, so it needs a writable string, and
    // the pattern holds the real folder name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "kestrin-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    path_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory()
{
    std::error_code ignored;
    // A failed removal goes into the error code, because an exception leaving a destructor would
    // end the test program.
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TemporaryDirectory::WriteFile(const std::filesystem::path& relative, const std::string& text) const
{
    const auto path = path_ / relative;
    // For a plain file name the parent is the temporary folder itself, which exists already, and
    // nothing is made.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    return path;
}

std::string TemporaryDirectory::ReadFile(const std::filesystem::path& relative) const
{
    std::ifstream file(path_ / relative, std::ios::binary);
    // A file that did not open gives an iterator equal to the end at once, hence the empty string.
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// A scope declared after the TemporaryDirectory it enters is destroyed first, so the folder is
// left before it is removed.
WorkingDirectoryScope::WorkingDirectoryScope(const std::filesystem::path& directory)
    : previous_(std::filesystem::current_path())
{
    std::filesystem::current_path(directory);
}

WorkingDirectoryScope::~WorkingDirectoryScope()
{
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
}

} // namespace KestrinEngine::Testing
