// Level files, Resources/<project>/Level - <level>.json: the objects directly in a space, each with its
// name, its component blocks and the property values of its scripts, written with RapidJSON's pretty writer
// and read back into a space. The archetype files share the object entries (WriteObject, ReadName,
// ReadComponents).
#pragma once

#include "Serialization/MemberTypeReport.h"
#include "Serialization/SerialObject.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <filesystem>
#include <string>
#include <vector>

namespace KestrinEngine {

class LevelSerializer : public SerialObject {
public:
    using SerialObject::SerialObject;
    using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

    // Writes the level file of the engine's level space, named after the space.
    bool Save(const std::string& project) override;
    // Marks the space's objects for destruction and reads the level file into the space.
    void Load(const std::string& project, const std::string& level, GameObject* space) override;
    // The level space's file, when it is a rejected one: saving writes only that file.
    std::vector<std::filesystem::path> RejectedFilesToSave(const std::string& project) const override;

    // The text of a level file for the space: "~~Space", then one entry per saved direct child.
    std::string WriteLevel(const GameObject& space) const;
    // One object entry (the value only; the caller writes the key).
    void WriteObject(const GameObject& object, Writer& writer) const;

    // Parses level text and adds its objects to the space, then wakes the space and its direct children.
    // False, with the failure reported, when the text is not a level. Members of a type the readers cannot
    // use are passed over, and the first of them is reported once, naming the source.
    bool ReadLevel(const std::string& text, GameObject& space, const std::string& source) const;
    // The readers below note members of the wrong type in the report, when there is one.
    void ReadRoot(const rapidjson::Value& root, GameObject& space, MemberTypeReport* types = nullptr) const;
    void ReadObject(const rapidjson::Value& entry, GameObject& space, MemberTypeReport* types = nullptr) const;
    // The entry's first "~~Name" string becomes the object's name.
    static void ReadName(GameObject& object, const rapidjson::Value& entry, MemberTypeReport* types = nullptr);
    // The entry's component blocks and script components.
    void ReadComponents(GameObject& object, const rapidjson::Value& entry, MemberTypeReport* types = nullptr) const;
    // "~~Lua Components": each script is added to the object (and initialised), then its stored properties
    // are set on its instance.
    void ReadLuaComponents(GameObject& object, const rapidjson::Value& scripts,
                           MemberTypeReport* types = nullptr) const;
    void ReadLuaProperties(GameObject& object, const std::string& script, const rapidjson::Value& properties,
                           MemberTypeReport* types = nullptr) const;

    // Parses the whole text; false, with "<what> <source> failed to parse: ..." logged, when it does not.
    static bool ParseDocument(const std::string& text, rapidjson::Document& document, const char* what,
                              const std::string& source, int level);
    // Writes the text beside the file and renames it into place; false, with a message, when it fails.
    static bool WriteWholeFile(const std::filesystem::path& path, const std::string& text);

protected:
    // "~~Lua Components" of an object that has a LuaComponent: per script, its declared properties with their
    // type keyword and current value.
    void WriteLuaComponents(const GameObject& object, Writer& writer) const;
    // The key of an object in a level file: its name followed by its id in base 2.
    static std::string ObjectKey(const GameObject& object);
};

} // namespace KestrinEngine
