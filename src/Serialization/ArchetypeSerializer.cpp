// Archetype files.
#include "Serialization/ArchetypeSerializer.h"

#include "Core/GameObject.h"
#include "Core/Messages.h"
#include "Platform/OS/AtomicFileWriter.h"
#include "Platform/OS/ResourcePath.h"
#include "Platform/OS/WholeFile.h"
#include "Serialization/MemberValues.h"
#include "Serialization/SerializationHost.h"

#include <map>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

namespace KestrinEngine {

namespace {

// Deletes the file a removed or renamed archetype left behind.
void RemoveStaleFile(const std::string& project, const std::string& name)
{
    std::error_code error;
    const auto path = std::filesystem::path("Resources") / project / ArchetypeSerializer::FileName(name);
    // A file the user locked is theirs to remove.
    if (Platform::IsLockedFile(path)) {
        LogMessage("Kept " + path.generic_string() + ": it is read-only; the archetype " + name +
                       " will be loaded again with the project",
                   Warning);
        return;
    }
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
    ArchetypeTable& table = engine_->Archetypes();
    // Each file has one prototype: of those named alike, the one stored under that name, else the one stored
    // first. The others are not written, so that no archetype's file is ever another's.
    std::map<std::string, std::string> owners; // prototype name to the table name of its file's prototype
    for (const auto& [key, prototype] : table) {
        if (prototype == nullptr) {
            continue;
        }
        const auto [owner, first] = owners.emplace(prototype->GetName(), key);
        if (!first && key == prototype->GetName()) {
            owner->second = key;
        }
    }
    bool allSaved = true;
    std::set<std::string> stale(renamedFrom_.begin(), renamedFrom_.end());
    std::vector<std::string> renamed;
    for (const auto& [key, prototype] : table) {
        if (prototype == nullptr) {
            stale.insert(key);
            continue;
        }
        const std::string& name = prototype->GetName();
        if (owners.at(name) != key) {
            LogMessage("The archetype stored as " + key + " was not saved: the archetype " + owners.at(name) +
                           " is named " + name + " too, and its file is Archetype - " + name + ".arch",
                       Error);
            allSaved = false;
            continue;
        }
        const auto path = ProjectFile(project, ArchetypeSerializer::FileName(name));
        if (!path || !WriteWholeFile(*path, WriteArchetype(*prototype))) {
            // A renamed archetype whose new file was refused or not written keeps its old one.
            allSaved = false;
            continue;
        }
        if (name != key) {
            renamed.push_back(key);
            stale.insert(key);
        }
    }
    // Only once every file is written, so that no archetype is ever without one; a file that a prototype's
    // name owns now is never removed.
    if (Platform::IsSafeFileName(project)) {
        for (const std::string& key : stale) {
            if (owners.count(key) != 0 || !Platform::IsSafeFileName(key)) {
                continue;
            }
            // A file that failed to load is not this archetype's to delete.
            const auto path = ProjectFile(project, ArchetypeSerializer::FileName(key));
            if (path && RejectedFiles().count(*path) == 0) {
                RemoveStaleFile(project, key);
            }
        }
    }
    // A renamed archetype is stored under its new name from now on. Its old file is removed by every later
    // save too (a backup's save comes before the project's own), unless an archetype takes the name again.
    std::vector<std::pair<std::string, GameObject*>> moved;
    for (const std::string& key : renamed) {
        moved.emplace_back(key, table.at(key));
        table.erase(key);
        renamedFrom_.insert(key);
    }
    for (const auto& [key, prototype] : moved) {
        GameObject*& entry = table[prototype->GetName()];
        if (entry != nullptr) {
            // The name is still the table name of a prototype whose own new file was not written.
            table[key] = prototype;
            continue;
        }
        entry = prototype;
        renamedFrom_.erase(prototype->GetName());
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
    const Platform::WholeFile file = Platform::ReadWholeFile(*path);
    if (!file) {
        LogMessage("Archetype file " + path->generic_string() + " failed to open: " + file.error, Warning);
        NoteRejected(*path);
        return;
    }
    if (ReadArchetypes(file.text, path->generic_string())) {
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
