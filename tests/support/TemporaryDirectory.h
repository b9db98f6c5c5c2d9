// A fresh folder below the system's temporary folder, removed with everything in it when the test ends.
// WorkingDirectoryScope additionally makes it the working directory for the test's duration, for code
// that reads and writes below "Resources/" relative to the working directory.
#pragma once

#include <filesystem>
#include <string>

namespace KestrinEngine::Testing {

class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Writes `text` into the file `relative` below the folder, making its folders.
    std::filesystem::path WriteFile(const std::filesystem::path& relative, const std::string& text) const;
    // The bytes of the file `relative` below the folder; empty when it does not exist.
    std::string ReadFile(const std::filesystem::path& relative) const;

private:
    std::filesystem::path path_;
};

class WorkingDirectoryScope {
public:
    explicit WorkingDirectoryScope(const std::filesystem::path& directory);
    ~WorkingDirectoryScope();
    WorkingDirectoryScope(const WorkingDirectoryScope&) = delete;
    WorkingDirectoryScope& operator=(const WorkingDirectoryScope&) = delete;

private:
    std::filesystem::path previous_;
};

} // namespace KestrinEngine::Testing
