// The editor's list of cheats and the generator that turns it into the component script CheatScript.lua by
// filling the two markers of the designers' template CheatTemplate.lua: REPLACE_1 becomes one boolean
// property can<name> and one string command<i> per cheat, REPLACE_2 one key check per cheat. The list is
// kept for one run; the script is what remains, so the editor reads the cheats of an earlier run back from
// it (ReadCheatScript) before it changes the list, and a later write keeps them. A CheatScript.lua that
// this generator did not write (a hand-made script of that name, or one edited by hand) is replaced only
// after the replace question is answered Yes; a script it wrote is rewritten without asking, since the
// cheats read back from it are kept.
#pragma once

#include "Core/Cheat.h"
#include "Core/ReplaceQuestion.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KestrinEngine {

class CheatCreator {
public:
    // `scriptFolder` holds the template and receives the script; `askToReplace` is asked before a script
    // that this generator did not write is replaced.
    explicit CheatCreator(std::filesystem::path scriptFolder = "Resources/Scripts/Components",
                          ReplaceQuestion askToReplace = AskToReplace);

    // Appends a cheat. Refused, with a warning, when the name is not an identifier or the key not a Lua name.
    bool AddCheat(std::string command, std::string key, std::string name);
    // The first cheat of that exact name changes places with the last one and is removed; no match: nothing.
    void RemoveCheat(const std::string& name);
    // True when the script may be written: there is none, this generator wrote it, or the user lets it be
    // replaced (asked once per script text). Callers that change the list for a write ask this first.
    bool MayReplaceScript();
    // Writes CheatScript.lua from CheatTemplate.lua. Kept when the user keeps a script this generator did
    // not write; Failed, with a warning, when the template cannot be read or the script cannot be written.
    // An existing script is then left as it was.
    GeneratorResult WriteCheatScript();
    // Once per creator: appends the cheats of the script on disk (each of its key check lines that this
    // generator writes) whose names are not listed yet, and returns how many. A missing script, a later
    // call, or a line that is no cheat's check adds nothing.
    std::size_t ReadCheatScript();

    // The script text for a template (what WriteCheatScript writes).
    std::string BuildScript(const std::string& templateText) const;

    // The cheat other than the one named `name` that fires on `key`, or null.
    Cheat* FindCheatOnKey(const std::string& key, const std::string& name) const;
    // What the game does with the key besides a cheat: each script of the script folder (other than the cheat
    // script and its template) that reads it from the scripts' table Keys (Keys.<key>, Keys["<key>"] or
    // Keys['<key>']), as "read by <file name>", in file-name order, then the engine's own use of it. Empty
    // for a key the game leaves alone.
    std::vector<std::string> ControlUsesOf(const std::string& key) const;

    // The first cheat of that exact name, or null.
    Cheat* FindCheat(const std::string& name) const;
    const std::vector<std::unique_ptr<Cheat>>& GetCheats() const { return cheats_; }
    std::filesystem::path TemplatePath() const { return scriptFolder_ / "CheatTemplate.lua"; }
    std::filesystem::path ScriptPath() const { return scriptFolder_ / "CheatScript.lua"; }

private:
    std::filesystem::path scriptFolder_;
    ReplaceQuestion askToReplace_;
    // The script text on disk that may be replaced without asking: the last one written, or the one the
    // user let be replaced.
    std::optional<std::string> replaceable_;
    bool scriptRead_ = false;
    std::vector<std::unique_ptr<Cheat>> cheats_;
};

} // namespace KestrinEngine
