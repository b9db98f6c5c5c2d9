// Test support: a fresh, uniquely named folder below the system's temporary folder, removed with everything
// in it when the object goes. Write puts a file (and its folders) below it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace KestrinTest {

class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Writes `contents` to `relativePath` below the folder, making the folders on the way; returns the path.
    std::filesystem::path Write(const std::filesystem::path& relativePath, std::string_view contents) const;
    // The whole content of `relativePath` below the folder (or of an absolute path); empty when missing.
    std::string Read(const std::filesystem::path& relativePath) const;
    std::filesystem::path operator/(const std::filesystem::path& relativePath) const { return path_ / relativePath; }

private:
    std::filesystem::path path_;
};

} // namespace KestrinTest
