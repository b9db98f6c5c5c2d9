// The game-start file.
#include "Serialization/GameStartSerializer.h"

#include "Core/Messages.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/OS/ResourcePath.h"
#include "Serialization/EditorLink.h"
#include "Serialization/MemberTypeReport.h"
#include "Serialization/SerializationHost.h"

namespace KestrinEngine {

namespace {

// Carries the game title, the list of spaces and the initial level between the running program and
// a JSON file. Saving takes the spaces and the level from the editor and the title from the
// engine; loading puts the title and the level back into the engine and passes over the spaces.
// Both go through the guarded read and write of the base class.
constexpr const char* FileName = "GameStart.json";
constexpr const char* SourceFile = "Serialization/GameStartSerializer";

} // namespace

bool GameStartSerializer::Save(const std::string& project)
{
    const auto path = ProjectFile(project, FileName);
    if (!path) {
        return false;
    }
    EditorLink* editor = engine_->Editor();
    if (editor == nullptr) {
        LogMessage("The game-start file is written by the editor only", Error);
        return false;
    }
    Platform::JsonValue save;
    save["1Game Title"] = engine_->SerializedGameTitle();
    Platform::JsonValue::Array spaces;
    // ListSpaces also stores the merged order back in the editor, so saving changes editor state
    // as well as reading it.
    for (const std::string& space : editor->ListSpaces()) {
        spaces.emplace_back(space);
    }
    save["2Spaces"] = std::move(spaces);
    save["3Initial Level"] = editor->StartLevel();
    return WriteGuarded(save, *path,
                        {"KestrinEngine::GameStartSerializer::Save", "save.writeToFile(fileName)", SourceFile, 64});
}

void GameStartSerializer::Load(const std::string& project, const std::string&, GameObject*)
{
    const auto path = ProjectFile(project, FileName);
    if (!path) {
        return;
    }
    Platform::JsonValue start;
    if (!ReadGuarded(start, *path,
                     {"KestrinEngine::GameStartSerializer::Load", "project.loadFromFile(fileName)", SourceFile, 74})) {
        return;
    }
    MemberTypeReport types(path->generic_string());
    // Keys are matched by name, not by position. A key that is absent leaves the engine's value as
    // it was.
    for (const auto& [key, value] : start.GetObject()) {
        if (key == "1Game Title") {
            types.Expect(key, value, Platform::JsonValue::Type::String);
            engine_->SerializedGameTitle() = value.GetString();
        } else if (key == "3Initial Level") {
            types.Expect(key, value, Platform::JsonValue::Type::String);
            const std::string commandLineLevel = engine_->CommandLineLevel();
            const std::string level = commandLineLevel.empty() ? value.GetString() : commandLineLevel;
            // The test covers a command-line name as well as the file's. An empty name passes and
            // is stored; a refused one leaves the engine's level name unchanged.
            if (!level.empty() && !Platform::IsSafeFileName(level)) {
                LogMessage("Refused the initial level \"" + level + "\": it is not a plain file name", Error);
                continue;
            }
            engine_->SerializedLevelName() = level;
        }
    }
}

} // namespace KestrinEngine
