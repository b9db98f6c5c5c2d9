// The kit file.
#include "Serialization/KitSerializer.h"

#include "Platform/Json/JsonValue.h"
#include "Platform/OS/ResourcePath.h"
#include "Serialization/ArchetypeSerializer.h"
#include "Serialization/EditorLink.h"
#include "Serialization/MemberTypeReport.h"
#include "Serialization/SerializationHost.h"

#include <filesystem>
#include <system_error>

namespace KestrinEngine {

namespace {

// Stores the editor's kits as lists of archetype names and turns those names back into prototypes.
// Loading looks each name up in the engine's archetype table, so the archetypes have to be loaded
// first. A name missing from the table is still kept when its file is in the project's folder, and
// dropped when it is not. Both directions need the editor.
constexpr const char* FileName = "Kits.kit";
constexpr const char* SourceFile = "Serialization/KitSerializer";

// The archetype's file is in the project's folder (whether or not it loaded).
bool ArchetypeFileIsThere(const std::string& project, const std::string& name)
{
    // The name comes from the kit file, so the complete file name is checked before it is joined
    // to a folder.
    const std::string fileName = ArchetypeSerializer::FileName(name);
    if (!Platform::IsSafeFileName(fileName)) {
        return false;
    }
    const auto folder = Platform::ResolveResourcePath("Resources", project);
    std::error_code error;
    // With the error code passed in, a failed lookup answers false instead of throwing.
    return folder && std::filesystem::is_regular_file(*folder / fileName, error);
}

} // namespace

bool KitSerializer::Save(const std::string& project)
{
    const auto path = ProjectFile(project, FileName);
    EditorLink* editor = engine_->Editor();
    if (!path || editor == nullptr) {
        return false;
    }
    // Made an object up front, so that with no kits the file still holds an object for Load to
    // walk.
    Platform::JsonValue save(Platform::JsonValue::Object{});
    for (const auto& [kit, archetypes] : editor->ListKits()) {
        Platform::JsonValue entry(Platform::JsonValue::Object{});
        for (const std::string& archetype : archetypes) {
            // Load uses the key alone; the value merely repeats it.
            entry[archetype] = archetype;
        }
        save[kit] = std::move(entry);
    }
    return WriteGuarded(save, *path,
                        {"KestrinEngine::KitSerializer::Save", "save.writeToFile(dirPath)", SourceFile, 58});
}

void KitSerializer::Load(const std::string& project, const std::string&, GameObject*)
{
    const auto path = ProjectFile(project, FileName);
    EditorLink* editor = engine_->Editor();
    if (!path || editor == nullptr) {
        return;
    }
    Platform::JsonValue file;
    if (!ReadGuarded(file, *path,
                     {"KestrinEngine::KitSerializer::Load", "kitData.loadFromFile(dirPath)", SourceFile, 71})) {
        return;
    }
    // Comes after the read, so that a file that could not be read leaves the editor's present kits
    // in place.
    editor->ForgetKits();
    const ArchetypeTable& archetypes = engine_->Archetypes();
    MemberTypeReport types(path->generic_string());
    for (const auto& [kit, entry] : file.GetObject()) {
        types.Expect(kit, entry, Platform::JsonValue::Type::Object);
        std::vector<GameObject*> prototypes;
        std::vector<std::string> unloaded;
        for (const auto& [name, unused] : entry.GetObject()) {
            const auto found = archetypes.find(name);
            if (found != archetypes.end() && found->second != nullptr) {
                prototypes.push_back(found->second);
            } else if (ArchetypeFileIsThere(project, name)) {
                // Its file failed to load: the kit still lists it, so that the next save does not drop it.
                unloaded.push_back(name);
            }
        }
        // Also called when both lists are empty, so a kit whose names were all dropped survives as
        // an empty kit.
        editor->AddKit(kit, prototypes, unloaded);
    }
    // Has to follow the loop, because a kit can be made current only once it exists; the window is
    // then rebuilt for the kit it shows.
    editor->SetCurrentKit("Default");
    editor->RebuildQuickWindow();
}

} // namespace KestrinEngine
