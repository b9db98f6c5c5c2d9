// Test support for whole-program editor runs: the real Idrazel with -editor in a copy of a project (the
// bundled one unless the test names another), with the editor's test switches set: the message lines
// echoed on standard output, an event script in the working folder and the interface dump beside it, on a
// machine without a battery (no low-battery backup comes in between). The test writes the project's files it
// needs (and adds what a small project lacks from the bundled one), then Start with the script's text.
#pragma once

#include "Platform/Json/JsonValue.h"
#include "support/ProgramRunner.h"

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>

namespace KestrinTest {

class EditorProgramRun {
public:
    explicit EditorProgramRun(const std::filesystem::path& project = {});

    ProgramRunner& Runner() { return runner_; }
    std::filesystem::path Folder() const { return runner_.WorkingFolder(); }
    std::filesystem::path Script() const { return runner_.WorkingFolder() / "events.txt"; }
    std::filesystem::path Dump() const { return runner_.WorkingFolder() / "interface.json"; }
    // Resources/Config of the working copy.
    std::filesystem::path Config() const { return runner_.WorkingFolder() / "Resources/Config"; }

    bool Start(const std::string& script);
    // Waits for the dump with that label and reads it.
    bool WaitForDump(const std::string& label, KestrinEngine::Platform::JsonValue& dump,
                     ProgramRunner::Duration limit = ProgramRunner::DefaultLimit);

    // Writes the level file and a project file that starts the editor on it (and lists it beside "Main Menu").
    void StartOnLevel(const std::string& level, const std::string& levelText) const;
    // The same for a project of that one space, named "Config" after its folder.
    void StartOnOnlyLevel(const std::string& level, const std::string& levelText) const;
    // Copies these files and folders of the bundled Resources/ into the working copy's, keeping what the
    // project has of its own.
    void AddBundled(std::initializer_list<const char*> items) const;

    // The event-script lines of a click whose press and release come in frames of their own, from `frame` on.
    static std::string Click(const std::string& window, int x, int y, int frame);
    static std::string ReadText(const std::filesystem::path& path);
    static void Write(const std::filesystem::path& path, const std::string& text);
    // A window-places file's text: the window of that name at (x, y), w by h.
    static std::string WindowPreferences(const char* window, int x, int y, int w, int h);

private:
    ProgramRunner runner_;
};

// The dump's entry of the window of that short name ("back", "properties", ...), or null.
const KestrinEngine::Platform::JsonValue* FindDumpWindow(const KestrinEngine::Platform::JsonValue& dump,
                                                         const std::string& name);
// The first widget of the window's dump entry that passes the test, or null.
const KestrinEngine::Platform::JsonValue*
FindDumpWidget(const KestrinEngine::Platform::JsonValue& dump, const std::string& window,
               const std::function<bool(const KestrinEngine::Platform::JsonValue&)>& test);

// The entry of a level file's object of that name ("~~Name"), or null.
const KestrinEngine::Platform::JsonValue* FindSavedObject(const KestrinEngine::Platform::JsonValue& level,
                                                          const std::string& name);

} // namespace KestrinTest
