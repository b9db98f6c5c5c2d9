// Reading compile_commands.json and turning a unit's command into a syntax check.
#include "CompileCommands.h"

#include <rapidjson/document.h>

#include <fstream>
#include <iterator>
#include <regex>

namespace KestrinTest {

std::vector<CompileCommands::Unit> CompileCommands::Read(const std::filesystem::path& buildFolder)
{
    std::ifstream in(buildFolder / "compile_commands.json", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    rapidjson::Document document;
    // A missing file leaves the text empty, which is a parse error, so it yields no units, just
    // like a damaged one.
    document.Parse(text.c_str());
    std::vector<Unit> units;
    if (document.HasParseError() || !document.IsArray())
        return units;
    for (const auto& entry : document.GetArray()) {
        // Entries that give "arguments" in place of "command" are passed over.
        if (!entry.IsObject() || !entry.HasMember("file") || !entry.HasMember("directory") ||
            !entry.HasMember("command"))
            continue;
        const std::string file = entry["file"].GetString();
        std::error_code ignored;
        units.push_back({file, std::filesystem::weakly_canonical(file, ignored).string(),
                         entry["directory"].GetString(), entry["command"].GetString()});
    }
    return units;
}

std::string CompileCommands::SyntaxCheck(const Unit& unit, const std::filesystem::path& file, const std::string& flags,
                                         const std::filesystem::path& log)
{
    // \S+ ends at the first space, so the paths in the command must not contain any.
    std::string command = std::regex_replace(unit.command, std::regex(" -o \\S+"), " -o /dev/null");
    // The lookahead leaves the following space in place for the next option and keeps longer
    // options that start with -MD from matching.
    command = std::regex_replace(command, std::regex(" -(MD|MMD)(?= )"), "");
    command = std::regex_replace(command, std::regex(" -(MT|MF|MQ) \\S+"), "");
    command = std::regex_replace(command, std::regex(" -c \\S+"), " -c '" + file.string() + "'");
    // Goes in right after the compiler's name: "c++ -O2" becomes "c++ -fsyntax-only <flags> -O2",
    // so the unit's own options come after `flags`.
    command.insert(command.find(' '), " -fsyntax-only " + flags);
    // The command's relative paths count from the unit's directory, and after the cd so would a
    // relative `file` or `log`.
    return "cd '" + unit.directory + "' && " + command + " > '" + log.string() + "' 2>&1";
}

} // namespace KestrinTest
