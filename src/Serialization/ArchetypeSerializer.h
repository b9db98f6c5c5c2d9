// Archetype files, Resources/<project>/Archetype - <name>.arch: one prototype object per file, stored as a
// level file's object entry under the prototype's name, and read into the archetype manager's table.
#pragma once

#include "Serialization/LevelSerializer.h"

#include <set>
#include <string>

namespace KestrinEngine {

class ArchetypeSerializer : public LevelSerializer {
public:
    using LevelSerializer::LevelSerializer;

    // Writes one file per prototype (each atomically), named after the prototype; of two prototypes of one
    // name only the one stored under that name (else the first) is written, with an error for the other.
    // Then the file of an archetype the editor removed, and the old file of one it renamed, are deleted so
    // that they do not come back on the next load, and a renamed archetype is stored under its new name; a
    // renamed archetype whose new file was refused or failed keeps its old file and table name, and a file
    // that a prototype's name owns is never deleted. False when any file could not be written.
    bool Save(const std::string& project) override;
    // Reads the archetype's file into the table; prototypes belong to no space and are never woken.
    void Load(const std::string& project, const std::string& name, GameObject* target) override;
    // The rejected files that a prototype's file would replace; a damaged file that no prototype is named
    // after is neither written nor deleted.
    std::vector<std::filesystem::path> RejectedFilesToSave(const std::string& project) const override;

    // "Archetype - <name>.arch".
    static std::string FileName(const std::string& name);

    // The text of one archetype file.
    std::string WriteArchetype(const GameObject& prototype) const;
    // Parses archetype text and stores each of its prototypes in the table under its name.
    bool ReadArchetypes(const std::string& text, const std::string& source) const;

private:
    // The old names of archetypes renamed in this run, whose files every save removes.
    std::set<std::string> renamedFrom_;
};

} // namespace KestrinEngine
