// Opening a text file for the user to edit (the editor's complaint file): the program named by $VISUAL,
// else by $EDITOR, else the desktop's opener xdg-open. A variable's value is split at blanks into a program
// and its options ("code -w"); no shell reads it, and the file is one more argument. The editor does not wait.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace KestrinEngine::Platform {

// The program and its arguments that would open `file`: $VISUAL's or $EDITOR's words and the file, or
// "xdg-open" and the file.
std::vector<std::string> TextEditorCommand(const std::filesystem::path& file);

// Starts the text editor on the file. In a headless run nothing is started; false then, or when it could
// not be started.
bool OpenForEditing(const std::filesystem::path& file);

} // namespace KestrinEngine::Platform
