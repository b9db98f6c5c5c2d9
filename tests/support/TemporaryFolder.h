// Test support: a fresh, uniquely named folder below the system's temporary folder, removed with everything
// in it when the object goes. Write puts a file (and its folders) below it. Two spellings are in use:
// KestrinTest::TemporaryFolder (Write with a relative path) and KestrinEngine::Testing::TemporaryFolder
// (Write and Read by name, and folder / name).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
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

private:
    std::filesystem::path path_;
};

} // namespace KestrinTest

namespace KestrinEngine::Testing {

class TemporaryFolder {
public:
    TemporaryFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kestrin-test-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder");
        path_ = pattern;
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // Writes `text` into `name` below the folder, creating the folders on the way; returns the path.
    std::filesystem::path Write(const std::string& name, const std::string& text) const
    {
        const std::filesystem::path file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    // The whole content of `name` below the folder (or of an absolute path); empty when missing.
    std::string Read(const std::filesystem::path& name) const
    {
        std::ifstream file(name.is_absolute() ? name : path_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path path_;
};

} // namespace KestrinEngine::Testing
