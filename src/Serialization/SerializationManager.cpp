// The serializer registry.
#include "Serialization/SerializationManager.h"

#include "Core/Messages.h"
#include "Platform/OS/MessageBox.h"
#include "Platform/OS/ResourcePath.h"
#include "Serialization/EditorLink.h"
#include "Serialization/SerializationHost.h"
#include "Serialization/SerializerNames.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace KestrinEngine {

namespace {

// Owns the serializers in a map keyed by category name and drives their loading and saving. Loads
// run in a fixed order and hand the item and target on to the serializer. Both batch saves run
// through SaveCategories, which walks SaveOrder and asks MayOverwrite before a serializer writes.
// The dirty marks live in the serializers: MarkDirty sets them, and here a batch save into the
// project clears them, while a copy or a single Save leaves them alone.
constexpr std::string_view ArchetypePrefix = "Archetype - ";
constexpr std::string_view ArchetypeSuffix = ".arch";

} // namespace

SerializationManager::SerializationManager(SerializationHost* engine) : engine_(engine)
{
}

SerialObject* SerializationManager::Register(std::unique_ptr<SerialObject> serializer)
{
    // Taken before the move, because the unique_ptr is empty afterwards. The assignment destroys a
    // serializer already held under that name, so pointers handed out for it earlier must no
    // longer be used.
    SerialObject* stored = serializer.get();
    serializers_[serializer->GetName()] = std::move(serializer);
    return stored;
}

void SerializationManager::Unregister(const std::string& category)
{
    // Destroys the serializer as well; a name that is not registered changes nothing.
    serializers_.erase(category);
}

SerialObject* SerializationManager::Find(const std::string& category) const
{
    const auto found = serializers_.find(category);
    return found == serializers_.end() ? nullptr : found->second.get();
}

void SerializationManager::MarkDirty(const std::string& category)
{
    SerialObject* serializer = Find(category);
    if (serializer == nullptr) {
        LogMessage("No serializer is registered as \"" + category + "\"", Warning);
        return;
    }
    serializer->SetDirty(true);
    // The partners are found directly rather than by calling MarkDirty again, so nothing recurses
    // and an absent partner gives no warning. Marking "Sound" thus marks "Sound", "Project" and
    // "Game Start".
    for (const char* partner : {SerializerNames::Project, SerializerNames::GameStart}) {
        if (SerialObject* marked = Find(partner)) {
            marked->SetDirty(true);
        }
    }
}

bool SerializationManager::IsDirty(const std::string& category) const
{
    const SerialObject* serializer = Find(category);
    // A category that is not registered counts as clean.
    return serializer != nullptr && serializer->IsDirty();
}

void SerializationManager::Load(const std::string& category, const std::string& project)
{
    SerialObject* serializer = Find(category);
    if (serializer == nullptr) {
        LogMessage("No serializer is registered as \"" + category + "\"; nothing loaded", Warning);
        return;
    }
    serializer->Load(project, std::string(), nullptr);
}

void SerializationManager::LoadProject(const std::string& project)
{
    for (const char* category :
         {SerializerNames::BackWindow, SerializerNames::MessageWindow, SerializerNames::PropertiesWindow,
          SerializerNames::QuickWindow, SerializerNames::RenderWindow, SerializerNames::Project}) {
        Load(category, project);
    }
    // Looked up once for all the files. Without this serializer the archetypes are skipped
    // silently, whereas Load logs a warning.
    SerialObject* archetypes = Find(SerializerNames::Archetypes);
    for (const std::string& name : ListArchetypes(project)) {
        if (archetypes != nullptr) {
            archetypes->Load(project, name, nullptr);
        }
    }
    Load(SerializerNames::Kits, project);
    Load(SerializerNames::Sound, project);
    // Read only now, so that a level name set by the loads above counts. It is a copy because the
    // engine hands out a reference to a string that can change while the level loads.
    const std::string level = engine_->SerializedLevelName();
    LoadLevel(project, level, engine_->LevelSpace());
}

void SerializationManager::LoadGame(const std::string& level, const std::string& project, GameObject* space)
{
    // Unlike LoadProject, this leaves out the windows, the project file and the kits, and takes
    // the level from the caller instead of from the engine.
    SerialObject* archetypes = Find(SerializerNames::Archetypes);
    for (const std::string& name : ListArchetypes(project)) {
        if (archetypes != nullptr) {
            archetypes->Load(project, name, nullptr);
        }
    }
    Load(SerializerNames::Sound, project);
    LoadLevel(project, level, space);
}

void SerializationManager::LoadLevel(const std::string& project, const std::string& level, GameObject* space)
{
    SerialObject* serializer = Find(SerializerNames::Level);
    if (serializer == nullptr) {
        LogMessage("No serializer is registered as \"Level\"; the level " + level + " was not loaded", Warning);
        return;
    }
    serializer->Load(project, level, space);
}

bool SerializationManager::Save(const std::string& category, const std::string& project)
{
    SerialObject* serializer = Find(category);
    if (serializer == nullptr) {
        LogMessage("No serializer is registered as \"" + category + "\"; nothing saved", Warning);
        return false;
    }
    // A refusal short-circuits, so the serializer's own Save is not even called.
    return MayOverwrite(*serializer, project) && serializer->Save(project);
}

bool SerializationManager::MayOverwrite(SerialObject& serializer, const std::string& project) const
{
    // The list is a copy, so ForgetRejection can erase from the serializer's set during the loop.
    // Consent is kept file by file: after a yes for the first and a no for the second, the next
    // save asks only about the second.
    for (const std::filesystem::path& file : serializer.RejectedFilesToSave(project)) {
        std::error_code error;
        if (!std::filesystem::exists(file, error)) {
            // Deleted since: nothing is left to lose.
            serializer.ForgetRejection(file);
            continue;
        }
        const std::string name = file.generic_string();
        if (Platform::AskYesNo("Replace a damaged file?",
                               name +
                                   " could not be read when it was loaded, so the editor does not hold what it "
                                   "says. Saving " +
                                   serializer.GetName() + " replaces it. Replace it?",
                               false)) {
            serializer.ForgetRejection(file);
            continue;
        }
        Report(EditorLink::Red,
               "Error: " + serializer.GetName() + " not saved: " + name + " could not be read and is kept as it is.",
               Error);
        Report(EditorLink::Purple, "   Help: Mend or remove the file, then load the project again.", Message);
        return false;
    }
    return true;
}

SerializationManager::SaveReport SerializationManager::SaveAll(const std::string& project,
                                                               const WrittenCategory& written)
{
    return SaveCategories(project, false, written);
}

SerializationManager::SaveReport SerializationManager::SaveCopies(const std::string& folder,
                                                                  const WrittenCategory& written)
{
    return SaveCategories(folder, true, written);
}

std::vector<std::string> SerializationManager::SaveOrder() const
{
    std::vector<std::string> order;
    for (const char* category : SerializerNames::All) {
        // Names from All come first and the rest follow sorted: with "Zeta", "Sound", "Alpha" and
        // "Level" registered, the order is Level, Sound, Alpha, Zeta.
        if (serializers_.count(category) != 0) {
            order.emplace_back(category);
        }
    }
    std::vector<std::string> others;
    for (const auto& [category, serializer] : serializers_) {
        if (std::find(order.begin(), order.end(), category) == order.end()) {
            others.push_back(category);
        }
    }
    // The map has no defined order; sorting makes every save run alike.
    std::sort(others.begin(), others.end());
    order.insert(order.end(), others.begin(), others.end());
    return order;
}

SerializationManager::SaveReport SerializationManager::SaveCategories(const std::string& project, bool copy,
                                                                      const WrittenCategory& written)
{
    SaveReport report;
    for (const std::string& category : SaveOrder()) {
        SerialObject* serializer = Find(category);
        // The names are a snapshot, so a category that the callback unregistered during the run is
        // found null here. Dirtiness is tested when a category's turn comes, so a mark set earlier
        // in the same run still counts.
        if (serializer == nullptr || (!copy && !serializer->IsDirty())) {
            continue;
        }
        if (!MayOverwrite(*serializer, project)) {
            // MayOverwrite has already told the user why, so no second message follows.
            report.failed.push_back(category);
            continue;
        }
        if (serializer->Save(project)) {
            report.saved.push_back(category);
            if (!copy) {
                // Cleared before the callback runs, so a mark that the callback sets survives.
                serializer->SetDirty(false);
                Report(EditorLink::White, "Saved: " + category, Message);
            }
            if (written) {
                written(category);
            }
        } else {
            report.failed.push_back(category);
            Report(EditorLink::Red, "Save failed: " + category, Error);
        }
    }
    return report;
}

void SerializationManager::Report(unsigned colour, const std::string& text, int level) const
{
    // The editor's message carries the colour and drops the level; the log does the reverse.
    if (EditorLink* editor = engine_->Editor()) {
        editor->PushMessage(colour, text);
    } else {
        LogMessage(text, level);
    }
}

std::vector<std::string> SerializationManager::ListArchetypes(const std::string& project) const
{
    std::vector<std::string> names;
    if (!Platform::IsSafeFileName(project)) {
        return names;
    }
    std::error_code error;
    // With the error code, a missing folder gives an empty list instead of an exception.
    std::filesystem::directory_iterator folder(std::filesystem::path("Resources") / project, error);
    if (error) {
        return names;
    }
    for (const auto& entry : folder) {
        const std::string file = entry.path().filename().string();
        // The strict comparison demands at least one character of name: prefix and suffix take 12
        // and 5, so "Archetype - .arch" with 17 is passed over. "Archetype - Crate.arch" has 22
        // and yields the 5 characters from position 12, "Crate".
        if (file.size() > ArchetypePrefix.size() + ArchetypeSuffix.size() && file.starts_with(ArchetypePrefix) &&
            file.ends_with(ArchetypeSuffix) && entry.is_regular_file(error)) {
            names.push_back(
                file.substr(ArchetypePrefix.size(), file.size() - ArchetypePrefix.size() - ArchetypeSuffix.size()));
        }
    }
    // Directory order is unspecified; sorting fixes the order in which the archetypes load.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace KestrinEngine
