// Temporary folders for tests that need files of their own.
#include "TemporaryFolder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace KestrinTest {

TemporaryFolder::TemporaryFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "kestrin-test-XXXXXX").string();
    // mkdtemp both picks the name and creates the folder, so two tests running at once cannot get
    // the same one.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("could not make a temporary folder");
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

// An existing file is replaced, since opening for output truncates it. The text is written by its
// length, so zero bytes inside it are kept and the view needs no terminator.
std::filesystem::path TemporaryFolder::Write(const std::filesystem::path& relativePath, std::string_view contents) const
{
    const std::filesystem::path file = path_ / relativePath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    return file;
}

std::string TemporaryFolder::Read(const std::filesystem::path& relativePath) const
{
    // An absolute path is used as it stands, so a path that the tested code reports can be passed
    // in directly. Binary mode keeps the bytes unchanged.
    std::ifstream in(relativePath.is_absolute() ? relativePath : path_ / relativePath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace KestrinTest
