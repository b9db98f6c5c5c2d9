// Test support: runs a block with another working directory and restores the old one afterwards. Resources
// are found below the working directory ("Resources/..."), so tests that load bundled assets run in the
// source tree and tests with their own files run in a TemporaryFolder.
#pragma once

#include <filesystem>

namespace KestrinTest {

class ScopedWorkingDirectory {
public:
    explicit ScopedWorkingDirectory(const std::filesystem::path& directory);
    ~ScopedWorkingDirectory();
    ScopedWorkingDirectory(const ScopedWorkingDirectory&) = delete;
    ScopedWorkingDirectory& operator=(const ScopedWorkingDirectory&) = delete;

    // The repository root, which holds the bundled Resources/ folder.
    static std::filesystem::path SourceRoot();

private:
    std::filesystem::path previous_;
};

} // namespace KestrinTest
