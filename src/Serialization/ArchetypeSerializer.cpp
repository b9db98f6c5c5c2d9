// Archetype files.
#include "Serialization/ArchetypeSerializer.h"

#include "Core/GameObject.h"
#include "Core/Messages.h"
#include "Platform/OS/ResourcePath.h"
#include "Serialization/MemberValues.h"
#include "Serialization/SerializationHost.h"

#include <set>
#include <system_error>
#include <vector>

namespace KestrinEngine {

namespace {

// Deletes the file a removed or renamed archetype left behind.
void RemoveStaleFile(const std::string& project, const std::string& name)
{
    std::error_code error;
    const auto path = std::filesystem::path("Resources") / project / ArchetypeSerializer::FileName(name);
    if (std::filesystem::remove(path, error)) {
        LogMessage("Removed " + path.generic_string() + ": the archetype " + name + " no longer exists under that name",
                   Message);
    } else if (error) {
        LogMessage("Could not remove " + path.generic_string() + " (" + error.message() + "); the archetype " + name +
                       " will be loaded again with the project",
                   Warning);
    }
}

} // namespace

std::string ArchetypeSerializer::FileName(const std::string& name)
{
    return "Archetype - " + name + ".arch";
}

bool ArchetypeSerializer::Save(const std::string& project)
{
    const ArchetypeTable& table = engine_->Archetypes();
    // The names that have a prototype now: their files are this save's, never stale ones.
    std::set<std::string> current;
    for (const auto& [key, prototype] : table) {
        if (prototype != nullptr) {
            current.insert(prototype->GetName());
        }
    }
    bool allSaved = true;
    std::vector<std::string> stale;
    for (const auto& [key, prototype] : table) {
        if (prototype != nullptr) {
            const auto path = ProjectFile(project, ArchetypeSerializer::FileName(prototype->GetName()));
            if (!path || !WriteWholeFile(*path, WriteArchetype(*prototype))) {
                // A renamed archetype whose new file was refused or not written keeps its old one.
                allSaved = false;
                continue;
            }
        }
        if ((prototype == nullptr || prototype->GetName() != key) && current.count(key) == 0) {
            stale.push_back(key);
        }
    }
    // Only once every file is written, so that no archetype is ever without one.
    if (Platform::IsSafeFileName(project)) {
        for (const std::string& key : stale) {
            if (!Platform::IsSafeFileName(key)) {
                continue;
            }
            // A file that failed to load is not this archetype's to delete.
            const auto path = ProjectFile(project, ArchetypeSerializer::FileName(key));
            if (path && RejectedFiles().count(*path) == 0) {
                RemoveStaleFile(project, key);
            }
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
    const auto path = ProjectFile(project, ArchetypeSerializer::FileName(name));
    if (!path) {
        return;
    }
    std::string text;
    if (!ReadWholeFile(*path, text)) {
        LogMessage("Archetype file " + path->generic_string() + " failed to open", Warning);
        NoteRejected(*path);
        return;
    }
    if (ReadArchetypes(text, path->generic_string())) {
        NoteRead(*path);
    } else {
        NoteRejected(*path);
    }
}

std::vector<std::filesystem::path> ArchetypeSerializer::RejectedFilesToSave(const std::string& project) const
{
    std::vector<std::filesystem::path> files;
    for (const auto& [key, prototype] : engine_->Archetypes()) {
        if (prototype == nullptr || !Platform::IsSafeFileName(ArchetypeSerializer::FileName(prototype->GetName()))) {
            continue;
        }
        const auto path = ProjectFile(project, ArchetypeSerializer::FileName(prototype->GetName()));
        if (path && RejectedFiles().count(*path) != 0) {
            files.push_back(*path);
        }
    }
    return files;
}

bool ArchetypeSerializer::ReadArchetypes(const std::string& text, const std::string& source) const
{
    rapidjson::Document document;
    if (!ParseDocument(text, document, "Archetype", source, Warning)) {
        return false;
    }
    ArchetypeTable& table = engine_->Archetypes();
    MemberTypeReport types(source);
    for (auto member = document.MemberBegin(); member != document.MemberEnd(); ++member) {
        const std::string_view key = MemberValues::PairName(member->name);
        if (!member->value.IsObject()) {
            types.Note(std::string(key), MemberTypeReport::TypeName(member->value), "an object");
        }
        const MemberTypeReport::Scope scope(&types, key);
        auto* prototype = new GameObject("Default");
        ReadName(*prototype, member->value, &types);
        ReadComponents(*prototype, member->value, &types);
        table[prototype->GetName()] = prototype;
    }
    return true;
}

} // namespace KestrinEngine
