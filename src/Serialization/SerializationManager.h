// The engine's registry of serializers by category name. The engine and the editor register their
// serializers while they are built; editing marks categories dirty, saving writes the dirty ones, and the
// engine loads the game, a level or a whole project through it. Main thread only.
#pragma once

#include "Serialization/SerialObject.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace KestrinEngine {

class GameObject;
class SerializationHost;

class SerializationManager {
public:
    explicit SerializationManager(SerializationHost* engine);

    // Enters the serializer under its own category name; the registry keeps it for the whole run.
    // A second serializer of the same name replaces the first.
    SerialObject* Register(std::unique_ptr<SerialObject> serializer);
    // Removes the serializer of that category (the editor's, when the editor goes before the engine).
    void Unregister(const std::string& category);
    // The serializer of that category, null when none is registered.
    SerialObject* Find(const std::string& category) const;

    // Marks the category dirty, and with it "Project" and "Game Start" where they are registered.
    void MarkDirty(const std::string& category);
    bool IsDirty(const std::string& category) const;

    // Loads one category of the project with no item and no target.
    void Load(const std::string& category, const std::string& project);
    // The editor's load of a whole project: the five windows, the project file, every archetype, the kits,
    // the sound data and then the engine's current level into the level space.
    void LoadProject(const std::string& project);
    // The game's load before its first frame: every archetype, the sound data, then the level.
    void LoadGame(const std::string& level, const std::string& project, GameObject* space);
    // Loads the level file into the space (the "Level" serializer).
    void LoadLevel(const std::string& project, const std::string& level, GameObject* space);

    // Told the name of each category that a save has just written, before the next category is saved.
    using WrittenCategory = std::function<void(const std::string& category)>;

    // What a save of several categories did, each list in the order of the save.
    struct SaveReport {
        std::vector<std::string> saved; // written
        std::vector<std::string> failed; // refused or not written: each was reported in red
        bool AllSaved() const { return failed.empty(); }
        bool NothingToSave() const { return saved.empty() && failed.empty(); }
    };

    // Saves one category now, whether dirty or not; true when it was written.
    bool Save(const std::string& category, const std::string& project);
    // Saves every dirty category, in the order of SerializerNames::All (categories of other names after
    // them, by name). A category that saved is reported "Saved: <name>" and becomes clean; one that failed is
    // reported "Save failed: <name>" and stays dirty.
    // A category that would write over a file it could not read when it was loaded asks first (Yes/No,
    // default No); without the user's yes it is not saved, with a red line naming the file, and stays dirty.
    SaveReport SaveAll(const std::string& project, const WrittenCategory& written = {});
    // Writes every registered category, dirty or not, into `folder` (a folder below Resources, such as a
    // backup's), so that the folder holds the whole project as the editor holds it, in the same order; only
    // a failure is reported ("Save failed: <name>"). Every mark stays as it was: the project's own next save
    // still writes them.
    SaveReport SaveCopies(const std::string& folder, const WrittenCategory& written = {});

    // The names of the project's archetype files ("Archetype - <name>.arch"), sorted; empty when the
    // folder is missing or the project name is not a plain folder name.
    std::vector<std::string> ListArchetypes(const std::string& project) const;

private:
    void Report(unsigned colour, const std::string& text, int level) const;
    // False, when the user did not agree and after saying so, while saving the category would write over a
    // file of it that was rejected when it was loaded.
    bool MayOverwrite(SerialObject& serializer, const std::string& project) const;
    // Saves the categories that are dirty, or all of them when copying; a copy keeps the marks.
    SaveReport SaveCategories(const std::string& project, bool copy, const WrittenCategory& written);
    // The registered categories in the order of a save.
    std::vector<std::string> SaveOrder() const;

    SerializationHost* engine_;
    std::unordered_map<std::string, std::unique_ptr<SerialObject>> serializers_;
};

} // namespace KestrinEngine
