// Saving the project the editor edits: the dirty categories of the serializer registry go into the project's
// folder below Resources (Ctrl+S, the "Save" buttons, the close prompt), or into a backup folder, which leaves
// the dirty marks alone. Also the low-battery backup (one per run) and the time stamps that backup folders and
// error reports carry. The editor driver owns one; main thread only.
#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>

namespace KestrinEngine {

class EditorException;
class EditorLink;
class SerializationHost;
class SerializationManager;

class ProjectSaver {
public:
    enum class SaveResult {
        Saved, // every category to save was written (or nothing was dirty)
        Refused, // no start level or no game title: nothing was written, the reasons were shown
        Failed, // a category could not be written; it keeps its mark, the failure was shown in red
    };

    struct Services {
        SerializationManager* serializers = nullptr;
        SerializationHost* engine = nullptr; // game title and level space
        EditorLink* editor = nullptr; // project name, start level, saved spaces, message window
        std::function<void()> dropSelection; // the selection is dropped before anything is written
        std::function<void(const EditorException&, const std::string&)> reportCrash;
        std::function<std::tm()> localTime; // the clock; the system's local time when empty
        std::string userName; // the login name, the backups' folder
    };

    // The level the editor shows before a project names one, and after the last space was deleted: it is
    // listed among the spaces only once it has been written.
    static constexpr const char* UnnamedLevel = "Space";

    explicit ProjectSaver(Services services);

    // Saves the dirty categories into Resources/<project>/, or, with a subfolder, copies every category into
    // Resources/<project>/<subfolder>/ and keeps the marks. The last line says what happened: green where
    // the project was saved, white when there was nothing to save, red naming the categories not saved (or
    // the folder that could not be made). The level being edited is listed among the spaces when its file
    // is written (or, without edits, when it is saved).
    SaveResult SaveProject(const std::string& subfolder, const std::string& project);
    // Backs the whole project, as the editor holds it, up into a new folder
    // Resources/Backups/<user>/<backup name>/ (never one that exists) and into
    // Resources/Backups/Latest/<user>/Latest/. True when both were written; a backup that was refused or
    // whose folders could not be made writes nothing and leaves the project's version as it was.
    bool SaveBackup();
    // The battery level in percent: below 10 the first time in this run, a backup and two purple lines. A
    // backup that was refused or failed is a red line; it is tried again when the charge has fallen further,
    // and only a backup that was written ends the checks of this run.
    void CheckBattery(int percent);
    // "<project> V#<version % 20> <weekday>_<month>_<clock>" for error reports and complaints.
    std::string GetTimeStamp() const;

    // The project's version counter (EditorLink::VersionNumber, saved in the project file), which every
    // backup raises.
    int BackupCount() const;
    bool BatteryBackupDone() const { return batteryBackupDone_; }
    // Where the last backup went (below Resources/), empty before the first.
    const std::string& LastBackupFolder() const { return lastBackupFolder_; }

    // Dates and clock as EditorClock writes them: "<project>Version<count % 1000>__<month>_<weekday><day>_<clock>".
    static std::string BackupName(const std::string& project, int count, const std::tm& time);
    static std::string TimeStamp(const std::string& project, int count, const std::tm& time);

private:
    std::tm Now() const;
    void Push(unsigned colour, const std::string& text) const;

    Services services_;
    bool batteryBackupDone_ = false;
    std::optional<int> failedBackupPercent_; // the charge at which the last backup could not be written
    std::string lastBackupFolder_;
};

} // namespace KestrinEngine
