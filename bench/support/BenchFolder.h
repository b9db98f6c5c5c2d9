// A temporary working folder for a benchmark's run of the engine. Its Resources/ is made of links to the
// entries of existing Resources folders (the first folder that has an entry wins; a folder that exists in
// both is merged entry by entry), so a run reads the bundled files without ever writing into them, plus the
// files the benchmark writes of its own. Removed with the object.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace KestrinBench {

class BenchFolder {
public:
    explicit BenchFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid())))
    {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_ / "Resources");
    }
    ~BenchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // Writes a file of the benchmark's own below the folder; call before the links that would cover it.
    void Write(const std::filesystem::path& relative, const std::string& text) const
    {
        const std::filesystem::path file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // Links what `resources` holds and Resources/ lacks.
    void LinkResources(const std::filesystem::path& resources) const { Merge(resources, path_ / "Resources"); }

private:
    static void Merge(const std::filesystem::path& from, const std::filesystem::path& to)
    {
        for (const auto& entry : std::filesystem::directory_iterator(from)) {
            const std::filesystem::path target = to / entry.path().filename();
            if (!std::filesystem::exists(std::filesystem::symlink_status(target))) {
                std::filesystem::create_symlink(std::filesystem::absolute(entry.path()), target);
                continue;
            }
            if (!entry.is_directory() || !std::filesystem::is_directory(target))
                continue;
            if (std::filesystem::is_symlink(target)) {
                // A folder linked from an earlier source becomes a folder of links to both.
                const std::filesystem::path earlier = std::filesystem::read_symlink(target);
                std::filesystem::remove(target);
                std::filesystem::create_directory(target);
                Merge(earlier, target);
            }
            Merge(entry.path(), target);
        }
    }

    std::filesystem::path path_;
};

} // namespace KestrinBench
