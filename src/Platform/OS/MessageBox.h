// Modal message boxes through SDL. A headless run (see IsHeadless) never waits: the box's title and text go to
// standard output and the answer KESTRIN_MESSAGE_BOX_ANSWER names, else the default, is taken at once. Where
// SDL cannot show a box (an X server without core fonts: "No message system available") that is reported as
// an error with SDL's reason, the title and text go to standard output too, and the caller is told that no
// one answered.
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
// NotShown (-1) when the box could not be shown.
constexpr int NotShown = -1;
int ShowMessageBox(MessageBoxKind kind, const std::string& title, const std::string& text,
                   const std::vector<std::string>& buttons = {}, int defaultButton = 0, SDL_Window* owner = nullptr);

// A box with "Yes" and "No"; true for "Yes" (false when it could not be shown).
bool AskYesNo(const std::string& title, const std::string& text, bool defaultAnswer, SDL_Window* owner = nullptr);

} // namespace KestrinEngine::Platform
