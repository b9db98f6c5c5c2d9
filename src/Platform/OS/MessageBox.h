// Modal message boxes through SDL. A headless run (see IsHeadless), or a machine where SDL cannot show a box,
// never waits: the box's title and text go to standard output and an answer is taken at once (in a headless
// run the one KESTRIN_MESSAGE_BOX_ANSWER names, else the default).
#pragma once

#include <string>
#include <vector>

struct SDL_Window;

namespace KestrinEngine::Platform {

enum class MessageBoxKind {
    Information,
    Warning,
    Error
};

// Shows a box with the given buttons (left to right) and returns the index of the one pressed. The default
// button answers Return, closing the box and the headless run. No buttons means one "OK".
int ShowMessageBox(MessageBoxKind kind, const std::string& title, const std::string& text,
                   const std::vector<std::string>& buttons = {}, int defaultButton = 0, SDL_Window* owner = nullptr);

// A box with "Yes" and "No"; true for "Yes".
bool AskYesNo(const std::string& title, const std::string& text, bool defaultAnswer, SDL_Window* owner = nullptr);

} // namespace KestrinEngine::Platform
