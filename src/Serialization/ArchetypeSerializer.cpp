// Archetype files.
#include "Serialization/ArchetypeSerializer.h"

#include "Core/GameObject.h"
#include "Core/Messages.h"
#include "Platform/OS/ResourcePath.h"
#include "Serialization/SerializationHost.h"

#include <system_error>

namespace KestrinEngine {

namespace {

std::string ArchetypeFileName(const std::string& name)
{
    return "Archetype - " + name + ".arch";
}

// Deletes the file a removed or renamed archetype left behind.
void RemoveStaleFile(const std::string& project, const std::string& name)
{
    std::error_code error;
    const auto path = std::filesystem::path("Resources") / project / ArchetypeFileName(name);
    if (std::filesystem::remove(path, error)) {
        LogMessage("Removed " + path.generic_string() + ": the archetype " + name + " no longer exists under that name",
                   Message);
    }
}

} // namespace

bool ArchetypeSerializer::Save(const std::string& project)
{
    bool allSaved = true;
    for (const auto& [key, prototype] : engine_->Archetypes()) {
        const bool keyIsFileName = Platform::IsSafeFileName(key);
        if (prototype == nullptr || prototype->GetName() != key) {
            if (keyIsFileName && Platform::IsSafeFileName(project)) {
                RemoveStaleFile(project, key);
            }
            if (prototype == nullptr) {
                continue;
            }
        }
        const auto path = ProjectFile(project, ArchetypeFileName(prototype->GetName()));
        if (!path || !WriteWholeFile(*path, WriteArchetype(*prototype))) {
            allSaved = false;
        }
    }
    return allSaved;
}

std::string ArchetypeSerializer::WriteArchetype(const GameObject& prototype) const
{
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    writer.Key(prototype.GetName().c_str());
    WriteObject(prototype, writer);
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

void ArchetypeSerializer::Load(const std::string& project, const std::string& name, GameObject*)
{
    const auto path = ProjectFile(project, ArchetypeFileName(name));
    if (!path) {
        return;
    }
    std::string text;
    if (!ReadWholeFile(*path, text)) {
        LogMessage("Archetype file " + path->generic_string() + " failed to open", Warning);
        return;
    }
    ReadArchetypes(text, path->generic_string());
}

bool ArchetypeSerializer::ReadArchetypes(const std::string& text, const std::string& source) const
{
    rapidjson::Document document;
    if (!ParseDocument(text, document, "Archetype", source, Warning)) {
        return false;
    }
    ArchetypeTable& table = engine_->Archetypes();
    for (auto member = document.MemberBegin(); member != document.MemberEnd(); ++member) {
        auto* prototype = new GameObject("Default");
        ReadName(*prototype, member->value);
        ReadComponents(*prototype, member->value);
        table[prototype->GetName()] = prototype;
    }
    return true;
}

} // namespace KestrinEngine
