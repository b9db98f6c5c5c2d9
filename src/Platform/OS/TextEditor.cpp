// Opening a file in the user's text editor.
#include "Platform/OS/TextEditor.h"

#include "Platform/OS/Headless.h"
#include "Platform/OS/Process.h"

#include <cstdlib>
#include <sstream>

namespace KestrinEngine::Platform {

namespace {

// Builds the editor command line as a list of words and starts it as a process of its own.
// OpenForEditing stops early in a headless run, takes the first word as the program and the rest
// as its arguments, then releases the process.
std::vector<std::string> Words(const char* text)
{
    std::vector<std::string> words;
    std::istringstream stream(text != nullptr ? text : "");
    std::string word;
    while (stream >> word) {
        words.push_back(word);
    }
    return words;
}

} // namespace

std::vector<std::string> TextEditorCommand(const std::filesystem::path& file)
{
    std::vector<std::string> command = Words(std::getenv("VISUAL"));
    if (command.empty()) {
        command = Words(std::getenv("EDITOR"));
    }
    if (command.empty()) {
        command.push_back("xdg-open");
    }
    // A file name that looks like an option must not be read as one.
    const std::string name = file.string();
    // "-notes.txt" becomes "./-notes.txt", which names the same file in the current folder.
    command.push_back(!name.empty() && name.front() == '-' ? "./" + name : name);
    return command;
}

bool OpenForEditing(const std::filesystem::path& file)
{
    if (IsHeadless()) {
        return false;
    }
    const std::vector<std::string> command = TextEditorCommand(file);
    // The command has at least two words, a program and the file, so begin() + 1 is valid.
    const std::vector<std::string> arguments(command.begin() + 1, command.end());
    const auto process = StartProcess(command.front(), arguments);
    if (!process) {
        return false;
    }
    ReleaseProcess(*process);
    return true;
}

} // namespace KestrinEngine::Platform
