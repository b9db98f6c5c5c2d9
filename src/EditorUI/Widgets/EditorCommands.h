// The driver's own operations that widget functions ask for: saving and backups, the report time stamp,
// refreshing the quick bar, duplicating the selection, importing a dropped file, the game window's hit test.
// The driver implements it and hands it out in the context (EditorContext); the saver behind the saves is
// the editing floor's, in that floor's part of the context.
#pragma once

#include "EditorUI/Widgets/EditorKeyMap.h"

#include <string>

namespace KestrinEngine {

class EditorCommands {
public:
    // The project every save the user asks for writes, below Resources/.
    static constexpr const char* EditorProject = "Config";

    virtual ~EditorCommands() = default;
    // Saves the project's dirty categories into Resources/<project>/, or copies them into
    // Resources/<project>/<subfolder>/ for a backup: refused with red lines without a start level or a game
    // title. True when everything was written.
    virtual bool SaveProject(const std::string& subfolder, const std::string& project) = 0;
    // A backup into a new folder below Resources/Backups/<user>/ and into the latest backup.
    virtual bool SaveBackup() = 0;
    // Obsolete entry kept for the back window's "Load" button: two lines saying so.
    virtual void LoadProject(const std::string& unused) = 0;
    // "<project name> V#<backups modulo 20> <weekday>_<month>_<clock>" of the local time, for reports.
    virtual std::string GetTimeStamp() const = 0;
    // The properties window's project name.
    virtual std::string GetProjectName() const = 0;
    // The quick bar lays its widgets out again and shows its kit again.
    virtual void RefreshQuickWindow() = 0;
    // A copy of the selected object joins the level, numbered after it, and becomes the selection.
    virtual void DuplicateObject() = 0;
    // A file dropped on the assets panel of its kind (0 images, 1 shaders, 3 sound banks, 4 fonts, 5 Spine):
    // copied into its resource folder unless one of that name is there, and listed. True when the file is in
    // the project now; for a bank, when it joined the bank list (a bank that does not load, or one listed
    // already, does not join it and leaves no copy behind).
    virtual bool ImportDroppedFile(const std::string& path, int kind) = 0;
    // Runs a command of the key table, as its keys do (EditorInput).
    virtual void RunKeyCommand(const EditorKeyCommand& command) = 0;
    // Raises the game window and tells whether the global mouse position is inside it (edges count).
    virtual bool IsMouseInGameWindow() = 0;
};

} // namespace KestrinEngine
