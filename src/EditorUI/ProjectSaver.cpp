// Saving the project, backups and time stamps.
#include "EditorUI/ProjectSaver.h"

#include "Core/GameObject.h"
#include "EditorUI/EditorException.h"
#include "Serialization/EditorLink.h"
#include "Serialization/SerializationHost.h"
#include "Serialization/SerializationManager.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace KestrinEngine {

namespace {

// Writes the project either in place or as a copy in a subfolder, and builds the names and time
// stamps for backups. SaveBackup raises the version count, makes path-friendly names and runs
// SaveProject twice, once for a folder of its own and once for a Latest folder. CheckBattery
// triggers the same backup once when the charge is low. SaveProject reports its outcome in the
// message window, and the editor, engine, serializers, clock and crash reporter all come from
// services_.
constexpr const char* Months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* Weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::size_t MaxFolderName = 64;
constexpr int LowBatteryPercent = 10;

// The message window's spelling of a folder below Resources.
std::string Shown(std::string folder)
{
    // Only the message text gets backslashes; the folder given to the serializers keeps its
    // forward slashes.
    std::replace(folder.begin(), folder.end(), '/', '\\');
    return folder;
}

// Folders that exist are left alone; a folder that cannot be made shows up as the failed save of its files.
void MakeFolders(const std::filesystem::path& folder)
{
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
}

} // namespace

ProjectSaver::ProjectSaver(Services services) : services_(std::move(services)) {}

// Counts from 0 as tm_mon does, so 0 is "Jan" and 11 is "Dec"; a number outside the table gives an
// empty text.
const char* ProjectSaver::MonthName(int month)
{
    return month >= 0 && month < 12 ? Months[month] : "";
}

const char* ProjectSaver::WeekdayName(int weekday)
{
    return weekday >= 0 && weekday < 7 ? Weekdays[weekday] : "";
}

// Twelve-hour time without padding or a morning mark: 13:05 gives "1_5", the same as 1:05, and
// midnight stays 0.
std::string ProjectSaver::ClockText(int hour, int minute)
{
    return std::to_string(hour > 12 ? hour - 12 : hour) + "_" + std::to_string(minute);
}

// For project "Demo", count 1003, tm_mon 4, tm_wday 1, tm_mday 6 and 14:07 this gives
// "DemoVersion3__May_Mon6_2_7". The count wraps at 1000, so a name alone does not identify a
// backup.
std::string ProjectSaver::BackupName(const std::string& project, int count, const std::tm& time)
{
    return project + "Version" + std::to_string(count % 1000) + "__" + MonthName(time.tm_mon) + "_" +
           WeekdayName(time.tm_wday) + std::to_string(time.tm_mday) + "_" + ClockText(time.tm_hour, time.tm_min);
}

// The count wraps at 20 here: 23 is shown as "V#3".
std::string ProjectSaver::TimeStamp(const std::string& project, int count, const std::tm& time)
{
    return project + " V#" + std::to_string(count % 20) + " " + WeekdayName(time.tm_wday) + "_" +
           MonthName(time.tm_mon) + "_" + ClockText(time.tm_hour, time.tm_min);
}

// Cuts the name to 64 bytes, then turns each byte other than an ASCII letter, digit, '-', '_' or
// '.' into '_'. "../My Game" becomes "_._My_Game".
std::string ProjectSaver::SafeFolderName(const std::string& name, const std::string& fallback)
{
    std::string safe = name.substr(0, MaxFolderName);
    for (char& c : safe) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.';
        if (!plain) {
            c = '_';
        }
    }
    // Without this, "." or ".." would pass the filter and name the folder itself or its parent.
    if (!safe.empty() && safe.front() == '.') {
        safe.front() = '_';
    }
    // Replaced characters keep their place, so only an empty name reaches the fallback, which is
    // returned unfiltered.
    return safe.empty() ? fallback : safe;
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

    // Both conditions are tested before giving up, so the user sees everything that is missing at
    // once.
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

    // An empty subfolder means saving the project in place; otherwise a copy goes below it, as in
    // "Backups/Latest/user/Latest".
    const std::string folder = subfolder.empty() ? project : project + "/" + subfolder;
    if (!subfolder.empty()) {
        MakeFolders("Resources/Backups");
        MakeFolders(std::filesystem::path("Resources") / folder);
    }
    // Comes after the checks, so a refused save leaves the selection alone.
    if (services_.dropSelection) {
        services_.dropSelection();
    }
    if (!level.empty()) {
        // The level's name has to be in the set before the serializers run for this save to see
        // it.
        editor.SpaceNames().insert(level);
    }

    bool saved = false;
    try {
        saved = subfolder.empty() ? services_.serializers->SaveAll(project)
                                  : services_.serializers->SaveDirtyCopies(folder);
    } catch (const EditorException& error) {
        // The exception ends here as Failed, which lets SaveBackup go on to its second copy.
        if (services_.reportCrash) {
            services_.reportCrash(error, "SaveProjectEditorEngine Crashed");
        }
        return SaveResult::Failed;
    }
    const std::string where = "Resources\\" + Shown(project) + "\\" + Shown(subfolder);
    if (!saved) {
        Push(EditorLink::Red, "Error: Could not save Project in: " + where);
        return SaveResult::Failed;
    }
    Push(EditorLink::Green, "Saved Project in: " + where);
    return SaveResult::Saved;
}

bool ProjectSaver::SaveBackup()
{
    const std::tm time = Now();
    // The count goes up before saving and is not taken back when the save fails.
    const int version = ++services_.editor->VersionNumber();

    const std::string user = SafeFolderName(services_.userName, "user");
    const std::string project = SafeFolderName(services_.editor->ProjectName(), "Project");
    const std::string userFolder = "Backups/" + user;
    const std::string latestFolder = "Backups/Latest/" + user;
    const std::filesystem::path resources("Resources");
    MakeFolders(resources / userFolder);
    MakeFolders(resources / latestFolder / "Latest");

    // The name has no year and the count restarts with every run: an earlier run's backup of the same
    // minute keeps its folder, this one gets the next free suffix.
    const std::string name = BackupName(project, version, time);
    std::string unique = name;
    std::error_code ignored;
    // A taken name is tried as name_2, then name_3 and so on. If the lookup itself fails, exists
    // answers false and the loop ends.
    for (int suffix = 2; std::filesystem::exists(resources / userFolder / unique, ignored); ++suffix) {
        unique = name + "_" + std::to_string(suffix);
    }

    try {
        const bool copied = SaveProject(unique, userFolder) == SaveResult::Saved;
        lastBackupFolder_ = userFolder + "/" + unique;
        // Run whatever the first save answered; the backup counts as done only if both succeeded.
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
    // Acts at 0 to 9 percent; 10 and negative readings do nothing. The flag limits it to one
    // backup for the life of this saver, even if the battery is charged and runs low again.
    if (percent < 0 || percent >= LowBatteryPercent || batteryBackupDone_) {
        return;
    }
    SaveBackup();
    batteryBackupDone_ = true;
    Push(EditorLink::Purple, "Warning: Battery is low. Saved backup just in case.");
    Push(EditorLink::Purple, "Plug in your lap top!");
}

std::string ProjectSaver::GetTimeStamp() const
{
    // Reads the count without raising it, so the stamp carries the number of the latest backup
    // attempt.
    return TimeStamp(services_.editor->ProjectName(), BackupCount(), Now());
}

int ProjectSaver::BackupCount() const
{
    return services_.editor->VersionNumber();
}

} // namespace KestrinEngine
