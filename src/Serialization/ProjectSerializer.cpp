// The project file.
#include "Serialization/ProjectSerializer.h"

#include "Core/GameObject.h"
#include "Core/Messages.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/OS/ResourcePath.h"
#include "Serialization/EditorLink.h"
#include "Serialization/MemberTypeReport.h"
#include "Serialization/SerializationHost.h"

namespace KestrinEngine {

namespace {

// Moves the project's settings between a JSON object and their two owners, the editor link and the
// serialization host. Save gathers the values into one object and hands it to WriteGuarded; Load
// gets an object from ReadGuarded and applies its members one at a time. Both need a usable
// project path and an editor, and stop early without them. Load writes straight into the owners,
// so a member already applied stays applied whatever a later one holds.
constexpr const char* FileName = "Project.proj";
constexpr const char* SourceFile = "Serialization/ProjectSerializer";

} // namespace

bool ProjectSerializer::Save(const std::string& project)
{
    const auto path = ProjectFile(project, FileName);
    EditorLink* editor = engine_->Editor();
    if (!path || editor == nullptr) {
        return false;
    }
    Platform::JsonValue save;
    save["Project Name"] = editor->ProjectName();
    save["Game Title"] = engine_->SerializedGameTitle();
    save["Version Number"] = editor->VersionNumber();
    save["ZInitial Level"] = editor->StartLevel();
    Platform::JsonValue::Array spaces;
    for (const std::string& space : editor->ListSpaces()) {
        spaces.emplace_back(space);
    }
    save["Spaces"] = std::move(spaces);
    return WriteGuarded(save, *path,
                        {"KestrinEngine::ProjectSerializer::Save", "save.writeToFile(fileName)", SourceFile, __LINE__});
}

void ProjectSerializer::Load(const std::string& project, const std::string&, GameObject*)
{
    const auto path = ProjectFile(project, FileName);
    EditorLink* editor = engine_->Editor();
    if (!path || editor == nullptr) {
        return;
    }
    Platform::JsonValue file;
    if (!ReadGuarded(file, *path,
                     {"KestrinEngine::ProjectSerializer::Load", "project.loadFromFile(fileName)", SourceFile, 75})) {
        return;
    }
    // Created only after a successful read, so a rejected file gets no second warning from here.
    // It lives to the end of Load and logs after RefreshProperties has run.
    MemberTypeReport types(path->generic_string());
    for (const auto& [key, value] : file.GetObject()) {
        if (key == "Project Name") {
            types.Expect(key, value, Platform::JsonValue::Type::String);
            editor->ProjectName() = value.GetString();
        } else if (key == "Game Title") {
            types.Expect(key, value, Platform::JsonValue::Type::String);
            engine_->SerializedGameTitle() = value.GetString();
        } else if (key == "Version Number") {
            types.Expect(key, value, Platform::JsonValue::Type::Integer);
            editor->VersionNumber() = value.GetInteger();
        } else if (key == "ZInitial Level") {
            types.Expect(key, value, Platform::JsonValue::Type::String);
            const std::string& level = value.GetString();
            // An empty level passes and is applied like any other. A refused one skips only this
            // member, and the loop goes on with the rest.
            if (!level.empty() && !Platform::IsSafeFileName(level)) {
                LogMessage("Refused the initial level \"" + level + "\": it is not a plain file name", Error);
                continue;
            }
            editor->AddListedSpace(level);
            editor->StartLevel() = level;
            engine_->SerializedLevelName() = level;
            if (GameObject* space = engine_->LevelSpace()) {
                // The level file is named after the space, so the space has to take the level's
                // name too.
                space->SetName(level);
            }
        } else if (value.IsArray()) {
            for (const auto& name : value.GetArray()) {
                // The index comes from the element's address, which needs the loop to bind by
                // reference: the second entry of Spaces is reported as Spaces/1.
                types.Expect(key + "/" + std::to_string(&name - value.GetArray().data()), name,
                             Platform::JsonValue::Type::String);
                editor->AddListedSpace(name.GetString());
            }
        } else if (key == "Spaces") {
            // Arrays were taken by the branch above, so only a Spaces member of another type gets
            // here, and Expect notes it.
            types.Expect(key, value, Platform::JsonValue::Type::Array);
        }
    }
    editor->RefreshProperties();
}

} // namespace KestrinEngine
