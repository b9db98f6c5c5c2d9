// Saving the project, backups and time stamps.
#include "EditorUI/Editing/ProjectSaver.h"

#include "Core/GameObject.h"
#include "EditorUI/Editing/EditorClock.h"
#include "EditorUI/Widgets/EditorException.h"
#include "Platform/OS/LoginName.h"
#include "Serialization/EditorLink.h"
#include "Serialization/SerializationHost.h"
#include "Serialization/SerializationManager.h"
#include "Serialization/SerializerNames.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace KestrinEngine {

namespace {

constexpr int LowBatteryPercent = 10;

// The message window's spelling of a folder below Resources.
std::string Shown(std::string folder)
{
    std::replace(folder.begin(), folder.end(), '/', '\\');
    return folder;
}

// Folders that exist are left alone; false when the folder is not there afterwards.
bool MakeFolders(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return std::filesystem::is_directory(folder, error);
}

// "Level", "Level and Sound", "Level, Sound and Kits".
std::string Listed(const std::vector<std::string>& names)
{
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}

} // namespace

ProjectSaver::ProjectSaver(Services services) : services_(std::move(services))
{
}

std::string ProjectSaver::BackupName(const std::string& project, int count, const std::tm& time)
{
    return project + "Version" + std::to_string(count % 1000) + "__" + EditorClock::MonthName(time.tm_mon) + "_" +
           EditorClock::WeekdayName(time.tm_wday) + std::to_string(time.tm_mday) + "_" +
           EditorClock::ClockText(time.tm_hour, time.tm_min);
}

std::string ProjectSaver::TimeStamp(const std::string& project, int count, const std::tm& time)
{
    return project + " V#" + std::to_string(count % 20) + " " + EditorClock::WeekdayName(time.tm_wday) + "_" +
           EditorClock::MonthName(time.tm_mon) + "_" + EditorClock::ClockText(time.tm_hour, time.tm_min);
}

std::tm ProjectSaver::Now() const
{
    if (services_.localTime) {
        return services_.localTime();
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

void ProjectSaver::Push(unsigned colour, const std::string& text) const
{
    services_.editor->PushMessage(colour, text);
}

ProjectSaver::SaveResult ProjectSaver::SaveProject(const std::string& subfolder, const std::string& project)
{
    EditorLink& editor = *services_.editor;
    GameObject* space = services_.engine->LevelSpace();
    const std::string level = space != nullptr ? space->GetName() : std::string();

    bool refused = false;
    if (editor.StartLevel().empty()) {
        Push(EditorLink::Red, "Error: Cannot save. No initial load level selected.");
        if (editor.SpaceNames().empty()) {
            Push(EditorLink::Purple, "   Help: No spaces saved. Go to Space -> Spaces to add new spaces.");
        }
        refused = true;
    }
    if (services_.engine->SerializedGameTitle().empty()) {
        Push(EditorLink::Red, "Error: Cannot save. Game title not chosen.");
        refused = true;
    }
    if (refused) {
        return SaveResult::Refused;
    }

    const std::string folder = subfolder.empty() ? project : project + "/" + subfolder;
    const std::string where = "Resources\\" + Shown(project) + "\\" + Shown(subfolder);
    if (!subfolder.empty() && !MakeFolders(std::filesystem::path("Resources") / folder)) {
        Push(EditorLink::Red, "Error: Could not save Project in: " + where + " - the folder could not be made");
        return SaveResult::Failed;
    }
    if (services_.dropSelection) {
        services_.dropSelection();
    }
    // A level is listed among the spaces once its file exists: a level with edits when its file has been
    // written (before the project and game-start files that list it), one without when it is saved, unless
    // it is the unnamed level that no project has listed.
    const bool levelEdited = services_.serializers->IsDirty(SerializerNames::Level);
    if (!level.empty() && !levelEdited && level != UnnamedLevel) {
        editor.SpaceNames().insert(level);
    }
    const auto listLevel = [&](const std::string& category) {
        if (category == SerializerNames::Level && !level.empty()) {
            editor.SpaceNames().insert(level);
        }
    };

    SerializationManager::SaveReport report;
    try {
        report = subfolder.empty() ? services_.serializers->SaveAll(project, listLevel)
                                   : services_.serializers->SaveCopies(folder, listLevel);
    } catch (const EditorException& error) {
        if (services_.reportCrash) {
            services_.reportCrash(error, "SaveProjectEditorEngine Crashed");
        }
        return SaveResult::Failed;
    }
    if (!report.AllSaved()) {
        Push(EditorLink::Red, "Error: Could not save Project in: " + where + " - not saved: " + Listed(report.failed));
        return SaveResult::Failed;
    }
    if (report.NothingToSave()) {
        // A copy writes every category: one that wrote nothing holds nothing of the project.
        if (!subfolder.empty()) {
            Push(EditorLink::Red, "Error: Could not save Project in: " + where + " - nothing was written");
            return SaveResult::Failed;
        }
        Push(EditorLink::White, "Nothing to save: every change is in " + where);
        return SaveResult::Saved;
    }
    Push(EditorLink::Green, "Saved Project in: " + where);
    return SaveResult::Saved;
}

bool ProjectSaver::SaveBackup()
{
    const std::tm time = Now();
    const int version = ++services_.editor->VersionNumber();

    const std::string user = Platform::MakeSafeFolderName(services_.userName, "user");
    const std::string project = Platform::MakeSafeFolderName(services_.editor->ProjectName(), "Project");
    const std::string userFolder = "Backups/" + user;
    const std::string latestFolder = "Backups/Latest/" + user;
    const std::filesystem::path resources("Resources");
    for (const std::filesystem::path& needed : {resources / userFolder, resources / latestFolder / "Latest"}) {
        if (!MakeFolders(needed)) {
            --services_.editor->VersionNumber();
            Push(EditorLink::Red,
                 "Error: The backup was not written: the folder " + Shown(needed.string()) + " could not be made");
            return false;
        }
    }

    // The name has no year and the count restarts with every run: an earlier run's backup of the same
    // minute keeps its folder, this one gets the next free suffix.
    const std::string name = BackupName(project, version, time);
    std::string unique = name;
    std::error_code ignored;
    for (int suffix = 2; std::filesystem::exists(resources / userFolder / unique, ignored); ++suffix) {
        unique = name + "_" + std::to_string(suffix);
    }

    try {
        const SaveResult copy = SaveProject(unique, userFolder);
        if (copy == SaveResult::Refused) {
            // Nothing was written: the project's version stays, and the latest backup would be refused alike.
            --services_.editor->VersionNumber();
            return false;
        }
        const bool copied = copy == SaveResult::Saved;
        if (copied) {
            lastBackupFolder_ = userFolder + "/" + unique;
        }
        const bool latest = SaveProject("Latest", latestFolder) == SaveResult::Saved;
        return copied && latest;
    } catch (const EditorException& error) {
        if (services_.reportCrash) {
            services_.reportCrash(error, "SaveBackup Crashed");
        }
        return false;
    }
}

void ProjectSaver::CheckBattery(int percent)
{
    if (percent < 0 || percent >= LowBatteryPercent || batteryBackupDone_) {
        return;
    }
    // A backup that could not be written is tried again once the charge has fallen further, not every frame.
    if (failedBackupPercent_ && percent >= *failedBackupPercent_) {
        return;
    }
    if (!SaveBackup()) {
        failedBackupPercent_ = percent;
        Push(EditorLink::Red, "Error: Battery is low. The backup could not be saved.");
        Push(EditorLink::Purple, "Plug in your lap top!");
        return;
    }
    batteryBackupDone_ = true;
    Push(EditorLink::Purple, "Warning: Battery is low. Saved backup just in case.");
    Push(EditorLink::Purple, "Plug in your lap top!");
}

std::string ProjectSaver::GetTimeStamp() const
{
    return TimeStamp(services_.editor->ProjectName(), BackupCount(), Now());
}

int ProjectSaver::BackupCount() const
{
    return services_.editor->VersionNumber();
}

} // namespace KestrinEngine
