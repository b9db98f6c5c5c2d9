// LevelListManager: the names of the resources of the project that exist on disk or that the level uses
// (textures and fonts with their extension, Spine skeletons and shaders without), and the level list: a text
// file "Resources/LevelLists/<level>" naming every font, texture, Spine skeleton and shader the level's
// objects use, nearest to the player first, so that a loader can fetch them in the order the player meets
// them. The game itself does not read these files. The asset panels list the name sets; imports add to them.
#pragma once

#include <filesystem>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace KestrinEngine {

class EditingHost;

class LevelListManager {
public:
    using NameSet = std::unordered_set<std::string>;
    // The four sections of a level list, in file order, with the word that starts their lines.
    enum Section {
        Fonts,
        Textures,
        Skeletons,
        Shaders,
        SectionCount
    };
    static const char* SectionWord(Section section);
    // Longer names found in the resource folders are not listed.
    static constexpr std::size_t LongestName = 100;

    // Scans the resource folders below the working directory's "Resources" and writes the level list.
    explicit LevelListManager(EditingHost& host);

    // Adds the files of the resource folders to the name sets (the sets only grow), then writes the level list.
    void ScanResources();
    // Adds the names the level's objects use; clears the rescan request.
    void AddLevelResources();
    // Writes the level list of the level in the level space (named after the space). A level whose name cannot
    // be a file name, or a file that cannot be written, gets no list and no message.
    void WriteLevelLists();
    // On the editor's first frame: the level's own names are added and the folders scanned again.
    void ServeRescanRequest();
    bool RescanRequested() const { return rescanRequested_; }

    // The entries of each section, nearest to the player (or to the origin without one) first; each name
    // once, at its smallest distance; equal distances in name order.
    std::vector<std::vector<std::string>> LevelEntries() const;
    // The level list's path for a level name, or empty when the name cannot be one file name.
    static std::filesystem::path LevelListPath(const std::string& levelName);

    // Adds the names of the regular files of `folder` whose extension is `extension` (compared without
    // regard to case), cut before their last '.' unless `keepExtension`; names over LongestName are skipped.
    static void AddFolderFiles(const std::filesystem::path& folder, const std::string& extension, NameSet& names,
                               bool keepExtension);

    NameSet textureNames_;
    NameSet skeletonNames_;
    NameSet shaderNames_;
    NameSet fontNames_;

private:
    // Calls `use` with each counted object's position and the section and name of every resource it uses.
    template <typename Use>
    void ForEachUsedResource(Use&& use) const;

    EditingHost& host_;
    bool rescanRequested_ = true;
};

} // namespace KestrinEngine
