// Changing the working directory for the length of a scope.
#include "ScopedWorkingDirectory.h"

namespace KestrinTest {

ScopedWorkingDirectory::ScopedWorkingDirectory(const std::filesystem::path& directory)
    : previous_(std::filesystem::current_path())
{
    std::filesystem::current_path(directory);
}

ScopedWorkingDirectory::~ScopedWorkingDirectory()
{
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
}

std::filesystem::path ScopedWorkingDirectory::SourceRoot()
{
    return KESTRIN_SOURCE_DIR;
}

} // namespace KestrinTest
