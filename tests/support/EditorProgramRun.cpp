// EditorProgramRun.
#include "support/EditorProgramRun.h"

#include "support/BundledResources.h"
#include "support/ScopedWorkingDirectory.h"

#include <exception>
#include <fstream>
#include <span>
#include <sstream>

namespace KestrinTest {

using KestrinEngine::Platform::JsonValue;

// The variables are set here and the program is launched by Start, so a test can still change them
// through Runner() in between. The script's path is named before the script exists; Start writes
// it.
EditorProgramRun::EditorProgramRun(const std::filesystem::path& project) : runner_(project)
{
    // Only a run without a project of its own gets the whole bundled Resources tree; a named
    // project keeps to its own files and takes extra ones through AddBundled.
    if (project.empty())
        std::filesystem::copy(ScopedWorkingDirectory::SourceRoot() / "Resources", runner_.WorkingFolder() / "Resources",
                              std::filesystem::copy_options::recursive);
    runner_.SetEnvironment("KESTRIN_HEADLESS", "1");
    runner_.SetEnvironment("KESTRIN_MAIL", "off");
    runner_.SetEnvironment("KESTRIN_BATTERY_PERCENT", "none");
    runner_.SetEnvironment("KESTRIN_EDITOR_ECHO", "1");
    runner_.SetEnvironment("KESTRIN_EVENT_SCRIPT", Script().string());
    runner_.SetEnvironment("KESTRIN_UI_DUMP", Dump().string());
}

// The script has to be on disk before the launch, since the program is told only its path.
bool EditorProgramRun::Start(const std::string& script)
{
    Write(Script(), script);
    return runner_.Start({"-editor"});
}

// Reads the file again at each try until its label matches, so a dump of an earlier step does not
// end the wait. After a false result `dump` may hold such an earlier dump, or nothing of use.
bool EditorProgramRun::WaitForDump(const std::string& label, JsonValue& dump, ProgramRunner::Duration limit)
{
    return runner_.WaitFor(
        [&] {
            if (!std::filesystem::exists(Dump()))
                return false;
            // The program may be in the middle of writing the dump. Text that does not parse, or
            // has no usable label yet, counts as not there and is tried again until the limit.
            try {
                dump.LoadFromFile(Dump());
                return dump["label"].GetString() == label;
            } catch (const std::exception&) {
                return false;
            }
        },
        limit);
}

// The name goes into the file name, the list of spaces and the initial level, and these three must
// agree. It is put into the JSON as it stands, so it must hold no quotes or backslashes.
void EditorProgramRun::StartOnLevel(const std::string& level, const std::string& levelText) const
{
    Write(Config() / ("Level - " + level + ".json"), levelText);
    Write(Config() / "Project.proj", R"({
    "Game Title": "Idrazel",
    "Project Name": "Idrazel",
    "Spaces": [ "Main Menu", ")" + level +
                                         R"(" ],
    "Version Number": 0,
    "ZInitial Level": ")" + level + R"("
})");
}

void EditorProgramRun::StartOnOnlyLevel(const std::string& level, const std::string& levelText) const
{
    Write(Config() / ("Level - " + level + ".json"), levelText);
    Write(Config() / "Project.proj", R"({ "Game Title": "Idrazel", "Project Name": "Config", "Spaces": [ ")" + level +
                                         R"(" ], "ZInitial Level": ")" + level + R"(" })");
}

void EditorProgramRun::AddBundled(std::initializer_list<const char*> items) const
{
    CopyBundledResources(runner_.WorkingFolder() / "Resources", std::span(items.begin(), items.size()));
}

// Click("back", 10, 20, 5) gives "down back 10 20" at frame 5 and "up back 10 20" at frame 6. No
// motion comes first, unlike in EditorEventSteps::Click.
std::string EditorProgramRun::Click(const std::string& window, int x, int y, int frame)
{
    const std::string where = window + " " + std::to_string(x) + " " + std::to_string(y);
    return "frame " + std::to_string(frame) + "\ndown " + where + "\nframe " + std::to_string(frame + 1) + "\nup " +
           where + "\n";
}

// A file that cannot be opened gives an empty text, the same as an empty file.
std::string EditorProgramRun::ReadText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Replaces what the file held. The stream is a temporary, so the text is flushed and the file
// closed by the end of the statement, before a program started next reads it.
void EditorProgramRun::Write(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string EditorProgramRun::WindowPreferences(const char* window, int x, int y, int w, int h)
{
    return std::string("{ \"") + window + "\": { \"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) +
           ", \"w\": " + std::to_string(w) + ", \"h\": " + std::to_string(h) + " } }";
}

// The result points into `dump`, so it must not be used after that value is destroyed or loaded
// again, as WaitForDump does.
const JsonValue* FindDumpWindow(const JsonValue& dump, const std::string& name)
{
    for (const JsonValue& window : dump.GetObject().at("windows").GetArray())
        if (window.GetObject().at("name").GetString() == name)
            return &window;
    return nullptr;
}

// A missing window and a window without a matching widget both give null; a test that must tell
// them apart asks FindDumpWindow first.
const JsonValue* FindDumpWidget(const JsonValue& dump, const std::string& window,
                                const std::function<bool(const JsonValue&)>& test)
{
    const JsonValue* entry = FindDumpWindow(dump, window);
    if (entry == nullptr)
        return nullptr;
    for (const JsonValue& widget : entry->GetObject().at("widgets").GetArray())
        if (test(widget))
            return &widget;
    return nullptr;
}

// Goes by the "~~Name" inside the entry, not by its key: in CrateLevel, "Crate" finds the entry
// "Crate1". Plain values such as "~~Space" are passed over before their members are asked for.
// Among objects of the same name the first one met is returned.
const JsonValue* FindSavedObject(const JsonValue& level, const std::string& name)
{
    for (const auto& [key, entry] : level.GetObject())
        if (entry.IsObject() && entry.GetObject().contains("~~Name") &&
            entry.GetObject().at("~~Name").GetString() == name)
            return &entry;
    return nullptr;
}

} // namespace KestrinTest
