// The kit file.
#include "Serialization/KitSerializer.h"

#include "Platform/Json/JsonValue.h"
#include "Serialization/EditorLink.h"
#include "Serialization/SerializationHost.h"

namespace KestrinEngine {

namespace {

constexpr const char* FileName = "Kits.kit";
constexpr const char* SourceFile = "Serialization/KitSerializer";

} // namespace

bool KitSerializer::Save(const std::string& project)
{
    const auto path = ProjectFile(project, FileName);
    EditorLink* editor = engine_->Editor();
    if (!path || editor == nullptr) {
        return false;
    }
    Platform::JsonValue save(Platform::JsonValue::Object{});
    for (const auto& [kit, archetypes] : editor->ListKits()) {
        Platform::JsonValue entry(Platform::JsonValue::Object{});
        for (const std::string& archetype : archetypes) {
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
    editor->ForgetKits();
    const ArchetypeTable& archetypes = engine_->Archetypes();
    for (const auto& [kit, entry] : file.GetObject()) {
        std::vector<GameObject*> prototypes;
        for (const auto& [name, unused] : entry.GetObject()) {
            const auto found = archetypes.find(name);
            if (found != archetypes.end() && found->second != nullptr) {
                prototypes.push_back(found->second);
            }
        }
        editor->AddKit(kit, prototypes);
    }
    editor->SetCurrentKit("Default");
    editor->RebuildQuickWindow();
}

} // namespace KestrinEngine
