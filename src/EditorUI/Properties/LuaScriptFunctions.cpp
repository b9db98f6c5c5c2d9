// The functions of a Lua file, read word by word.
#include "EditorUI/Properties/LuaScriptFunctions.h"

#include "Core/Messages.h"
#include "Platform/OS/WholeFile.h"

#include <cctype>

namespace KestrinEngine {

// The text is split at whitespace, and one flag carried from word to word tells whether the next
// word is a function's name. It is a plain word scan and knows nothing of Lua strings or nesting.
std::vector<std::string> GetLuaScriptFunctions(const std::string& path)
{
    std::vector<std::string> functions;
    const Platform::WholeFile file = Platform::ReadWholeFile(path);
    if (!file && !file.missing)
        LogMessage("The script " + path + " could not be read for its functions: " + file.error, Warning);
    const std::string& text = file.text;
    bool nameFollows = false;
    std::size_t position = 0;
    while (position < text.size()) {
        if (std::isspace(static_cast<unsigned char>(text[position]))) {
            ++position;
            continue;
        }
        std::size_t end = position;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])))
            ++end;
        const std::string word = text.substr(position, end - position);
        position = end;
        // The whole word goes, even the part before the dashes. The flag is left alone, so a name
        // on the line after "function -- note" is still found.
        if (word.find("--") != std::string::npos) {
            // A comment: the rest of its line goes.
            position = text.find('\n', position);
            if (position == std::string::npos)
                break;
            continue;
        }
        if (nameFollows)
            functions.push_back(word);
        // A word just taken as a name never starts another one.
        nameFollows = !nameFollows && word == "function";
    }
    return functions;
}

} // namespace KestrinEngine
