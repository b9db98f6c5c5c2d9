// The cheat list and its script generator.
#include "Core/CheatCreator.h"

#include "Core/InputManager.h"
#include "Core/Messages.h"
#include "Core/TemplateText.h"
#include "Platform/OS/WholeFile.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <system_error>

namespace KestrinEngine {

namespace {

// These are the fixed pieces of a key check line, with the key, the name and the escaped command
// between them. BuildScriptFor spells the same text out in its own literals, so the two must
// change together. Otherwise ParseCheck finds no cheats in a generated script, and
// MayReplaceScript no longer recognises that script as generated.
constexpr const char* CheckStart = "if (event.Input:KeyTriggered(Keys.";
constexpr const char* CheckName = ") and can";
constexpr const char* CheckCommand = " == true) then Kestrin:ExecuteLuaString(\"";
constexpr const char* CheckEnd = "\") end";

// The cheat a key check line of the generated script stands for (leading blanks allowed).
std::unique_ptr<Cheat> ParseCheck(const std::string& line)
{
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, std::char_traits<char>::length(CheckStart), CheckStart) != 0)
        return nullptr;
    const std::size_t keyAt = start + std::char_traits<char>::length(CheckStart);
    const std::size_t keyEnd = line.find(CheckName, keyAt);
    if (keyEnd == std::string::npos)
        return nullptr;
    const std::size_t nameAt = keyEnd + std::char_traits<char>::length(CheckName);
    // The first match after the key ends the name, so a command that happens to contain this same
    // text stays whole.
    const std::size_t nameEnd = line.find(CheckCommand, nameAt);
    const std::size_t endLength = std::char_traits<char>::length(CheckEnd);
    if (nameEnd == std::string::npos || line.size() < endLength ||
        line.compare(line.size() - endLength, endLength, CheckEnd) != 0)
        return nullptr;
    const std::size_t commandAt = nameEnd + std::char_traits<char>::length(CheckCommand);
    // The opening and the closing quote must be two different characters. In a line ending in
    // ExecuteLuaString(") end, the command would start 5 characters before the end while the
    // 6-character ending already covers that quote, so the line is refused and the substr length
    // below cannot wrap around.
    if (commandAt > line.size() - endLength)
        return nullptr;
    const std::string key = line.substr(keyAt, keyEnd - keyAt);
    const std::string name = line.substr(nameAt, nameEnd - nameAt);
    const auto command = TemplateText::UnescapeLuaString(line.substr(commandAt, line.size() - endLength - commandAt));
    // Applies the same name and key tests as AddCheat, so a cheat read back from disk meets the
    // rules of one entered in the editor.
    if (!command || !TemplateText::IsIdentifier(name) || !TemplateText::IsLuaName(key))
        return nullptr;
    return std::make_unique<Cheat>(*command, key, name);
}

// The cheats of a script's key check lines, in line order.
std::vector<std::unique_ptr<Cheat>> ParseScript(const std::string& script)
{
    std::vector<std::unique_ptr<Cheat>> cheats;
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        // getline leaves the carriage return of a Windows line ending in place, and with it the
        // comparison with CheckEnd would fail.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (std::unique_ptr<Cheat> cheat = ParseCheck(line))
            cheats.push_back(std::move(cheat));
    }
    return cheats;
}

// Builds the script from any cheat list, so that MayReplaceScript can run it on the cheats parsed
// from disk as well as on the creator's own. The text depends on the order of the list, because
// the position numbers the command properties: the cheats A and B give canA with command0 and canB
// with command1.
std::string BuildScriptFor(const std::vector<std::unique_ptr<Cheat>>& cheats, const std::string& templateText)
{
    std::string properties;
    std::string checks;
    for (std::size_t i = 0; i < cheats.size(); ++i) {
        const Cheat& cheat = *cheats[i];
        // The command stands inside a quoted Lua string in both blocks, so it is escaped once
        // here; ParseCheck undoes this with UnescapeLuaString.
        const std::string escaped = TemplateText::EscapeLuaString(cheat.command);
        properties += "--[[ PROPERTY(bool) ]]--\n";
        properties += "can" + cheat.name + " = true\n";
        properties += "\n";
        properties += "command" + std::to_string(i) + " = \"" + escaped + "\"\n";
        properties += "\n";
        checks += "if (event.Input:KeyTriggered(Keys." + cheat.key + ") and can" + cheat.name + " == true)" +
                  " then Kestrin:ExecuteLuaString(\"" + escaped + "\") end\n";
        checks += "\n";
    }
    return TemplateText::ReplaceMarkers(templateText, {{"REPLACE_1", properties}, {"REPLACE_2", checks}});
}

// Whether the script text reads the key from the table Keys, by field or by either kind of quoted index.
bool ReadsKey(const std::string& text, const std::string& key)
{
    for (const std::string& form : {"Keys[\"" + key + "\"]", "Keys['" + key + "']"})
        if (text.find(form) != std::string::npos)
            return true;
    const std::string field = "Keys." + key;
    for (std::size_t at = text.find(field); at != std::string::npos; at = text.find(field, at + 1)) {
        // The characters on both sides decide whether this is the key itself. For the key F,
        // "Keys.F)" counts, while "Keys.F1" fails on the character after it and "MyKeys.F" or
        // "other.Keys.F" on the one before. A failed match does not end the search, since a later
        // one may still count.
        const std::size_t end = at + field.size();
        const bool wholeName = end == text.size() || !(std::isalnum(static_cast<unsigned char>(text[end])) ||
                                                       text[end] == '_');
        const bool ownTable = at == 0 || !(std::isalnum(static_cast<unsigned char>(text[at - 1])) ||
                                           text[at - 1] == '_' || text[at - 1] == '.');
        if (wholeName && ownTable)
            return true;
    }
    return false;
}

} // namespace

CheatCreator::CheatCreator(std::filesystem::path scriptFolder, ReplaceQuestion askToReplace)
    : scriptFolder_(std::move(scriptFolder))
    , askToReplace_(std::move(askToReplace))
{
}

bool CheatCreator::AddCheat(std::string command, std::string key, std::string name)
{
    // The name and the key go into the script as bare Lua text, unlike the command, which is
    // escaped, so both are checked before anything is stored. A name already in the list is not
    // refused here.
    if (!TemplateText::IsIdentifier(name)) {
        LogMessage("A cheat's name must be letters, digits and underscores, not \"" + name + "\"", Warning);
        return false;
    }
    if (!TemplateText::IsLuaName(key)) {
        LogMessage("The cheat " + name + " needs the name of a key, not \"" + key + "\"", Warning);
        return false;
    }
    cheats_.push_back(std::make_unique<Cheat>(std::move(command), std::move(key), std::move(name)));
    return true;
}

// Swapping with the last cheat avoids shifting the rest but changes the order: removing A from A,
// B, C leaves C, B. The next script then numbers its command properties in that new order.
void CheatCreator::RemoveCheat(const std::string& name)
{
    for (auto& cheat : cheats_) {
        if (cheat->name == name) {
            std::swap(cheat, cheats_.back());
            cheats_.pop_back();
            // pop_back has changed the vector under the running loop, so the loop must end here.
            return;
        }
    }
}

std::string CheatCreator::BuildScript(const std::string& templateText) const
{
    return BuildScriptFor(cheats_, templateText);
}

std::size_t CheatCreator::ReadCheatScript()
{
    if (scriptRead_)
        return 0;
    // Set before the file is read, so a missing script also uses up the one attempt. A second read
    // could bring back cheats that were removed from the list in the meantime.
    scriptRead_ = true;
    const auto script = TemplateText::ReadWholeFile(ScriptPath());
    if (!script)
        return 0;
    std::size_t adopted = 0;
    for (std::unique_ptr<Cheat>& cheat : ParseScript(*script)) {
        // The listed cheat wins over one of the same name on disk. As adopted cheats join the list
        // at once, a name repeated within the script is taken once, from its first line.
        if (FindCheat(cheat->name) != nullptr)
            continue;
        cheats_.push_back(std::move(cheat));
        ++adopted;
    }
    return adopted;
}

// Leaving out `name` lets a cheat being edited keep its own key without clashing with itself. The
// creator keeps ownership of the result, which stays valid until that cheat is removed, even when
// the list grows.
Cheat* CheatCreator::FindCheatOnKey(const std::string& key, const std::string& name) const
{
    for (const auto& cheat : cheats_)
        if (cheat->key == key && cheat->name != name)
            return cheat.get();
    return nullptr;
}

std::vector<std::string> CheatCreator::ControlUsesOf(const std::string& key) const
{
    std::vector<std::filesystem::path> scripts;
    std::error_code error;
    // The error code overloads keep a missing or unreadable folder from throwing; the loop then
    // ends and the scripts found so far are used.
    for (std::filesystem::directory_iterator entry(scriptFolder_, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::filesystem::path& path = entry->path();
        if (path.extension() == ".lua" && path != ScriptPath() && path != TemplatePath() &&
            entry->is_regular_file(error))
            scripts.push_back(path);
    }
    // Directory iteration has no specified order, so sorting keeps the answer the same from call
    // to call.
    std::sort(scripts.begin(), scripts.end());
    std::vector<std::string> uses;
    for (const std::filesystem::path& script : scripts) {
        const Platform::WholeFile file = Platform::ReadWholeFile(script);
        if (file && ReadsKey(file.text, key))
            uses.push_back("read by " + script.filename().string());
    }
    if (const char* use = Input::InputManager::EngineUseOf(Input::InputManager::StringToCode(key)))
        uses.push_back(std::string("the game ") + use + " with it");
    return uses;
}

Cheat* CheatCreator::FindCheat(const std::string& name) const
{
    for (const auto& cheat : cheats_)
        if (cheat->name == name)
            return cheat.get();
    return nullptr;
}

// The tests run from cheap to costly, and the user is asked last. A yes is remembered for the
// exact text that was on disk, so a script edited afterwards is judged afresh.
bool CheatCreator::MayReplaceScript()
{
    const Platform::WholeFile present = Platform::ReadWholeFile(ScriptPath());
    if (present.missing)
        return true;
    // A script that is there but cannot be read is never written over unseen.
    if (!present) {
        LogMessage("The cheat script " + ScriptPath().string() + " cannot be read (" + present.error +
                       "); it is kept",
                   Warning);
        return false;
    }
    const std::string& script = present.text;
    // An unset replaceable_ equals no text, not even that of an empty file.
    if (replaceable_ == script)
        return true;
    // A script this generator wrote is the one its own cheats build from the template.
    const auto templateText = TemplateText::ReadWholeFile(TemplatePath());
    // ParseScript keeps line order and repeated names, so a generated script is rebuilt character
    // for character. A hand edit such as canFly = false breaks the match, and so does a template
    // changed since the script was written; both lead to the question.
    if (templateText && BuildScriptFor(ParseScript(script), *templateText) == script)
        return true;
    // Without a question to ask, the script is kept.
    if (!askToReplace_ || !askToReplace_({ScriptPath().string()}))
        return false;
    replaceable_ = script;
    return true;
}

GeneratorResult CheatCreator::WriteCheatScript()
{
    std::string reason;
    // The template is read before MayReplaceScript, so the user is not asked about a replacement
    // that could not be made anyway.
    const auto templateText = TemplateText::ReadWholeFile(TemplatePath(), &reason);
    if (!templateText) {
        LogMessage("The cheat template " + TemplatePath().string() + " cannot be read (" + reason +
                       "); the cheat script was not written",
                   Warning);
        return GeneratorResult::Failed;
    }
    if (!MayReplaceScript())
        return GeneratorResult::Kept;
    const std::string script = BuildScript(*templateText);
    if (!TemplateText::ReplaceFile(ScriptPath(), script)) {
        LogMessage("The cheat script " + ScriptPath().string() + " cannot be written", Warning);
        return GeneratorResult::Failed;
    }
    // Remembered after a successful write, so the next write in this run matches on the text
    // alone, even if the template has changed by then.
    replaceable_ = script;
    return GeneratorResult::Created;
}

} // namespace KestrinEngine
