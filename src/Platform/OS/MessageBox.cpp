// Message boxes through SDL that never block a headless run.
#include "Platform/OS/MessageBox.h"

#include "Platform/OS/Headless.h"
#include "Platform/OS/MessageBoxAnswer.h"
#include "Platform/OS/StandardStreams.h"

#include <SDL.h>

#include <algorithm>

namespace KestrinEngine::Platform {

namespace {

// Shows a modal box through SDL and returns the index of the chosen button. A headless run takes
// its answer from HeadlessMessageBoxAnswer and prints the box instead of showing it. When SDL
// fails, the box is printed as well, but the caller gets NotShown rather than an answer. Button
// indexes are the common currency: the same number is the position in the label list, the id given
// to SDL and the result.
Uint32 KindFlag(MessageBoxKind kind)
{
    switch (kind) {
    case MessageBoxKind::Warning: return SDL_MESSAGEBOX_WARNING;
    case MessageBoxKind::Error: return SDL_MESSAGEBOX_ERROR;
    case MessageBoxKind::Information: break;
    }
    return SDL_MESSAGEBOX_INFORMATION;
}

// With two or more buttons `defaultButton` must be a valid index, as it picks the label to print.
// With fewer it is only handed back, so an empty list is allowed.
int PrintInstead(const std::string& title, const std::string& text, const std::vector<std::string>& buttons,
                 int defaultButton)
{
    std::string line = title + ": " + text;
    if (buttons.size() > 1)
        line += " [answered " + buttons[static_cast<std::size_t>(defaultButton)] + "]";
    WriteToStream(Stream::Output, line + "\n");
    return defaultButton;
}

} // namespace

int ShowMessageBox(MessageBoxKind kind, const std::string& title, const std::string& text,
                   const std::vector<std::string>& buttons, int defaultButton, SDL_Window* owner)
{
    const std::vector<std::string> labels = buttons.empty() ? std::vector<std::string>{"OK"} : buttons;
    // The list holds at least one label by now, so the upper bound is never below 0. With two
    // buttons, -1 becomes 0 and 5 becomes 1.
    defaultButton = std::clamp(defaultButton, 0, static_cast<int>(labels.size()) - 1);
    if (IsHeadless())
        return PrintInstead(title, text, labels, HeadlessMessageBoxAnswer(title, labels, defaultButton));

    std::vector<SDL_MessageBoxButtonData> data;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        Uint32 flags = 0;
        // One button gets both keys, so Return and Escape give the same answer.
        if (static_cast<int>(i) == defaultButton)
            flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        // SDL gets pointers into the strings of `labels`, so that list must stay unchanged until
        // the box has closed.
        data.push_back({flags, static_cast<int>(i), labels[i].c_str()});
    }
    const SDL_MessageBoxData box{KindFlag(kind) | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
                                 owner,
                                 title.c_str(),
                                 text.c_str(),
                                 static_cast<int>(data.size()),
                                 data.data(),
                                 nullptr};
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        ReportError("The message box \"" + title + "\" could not be shown: " + SDL_GetError());
        // The empty list leaves out the "[answered ...]" note, since no one chose a button; the
        // returned 0 is dropped on purpose in favour of NotShown.
        PrintInstead(title, text, {}, 0);
        return NotShown;
    }
    // Closing the box without a button counts as the default answer.
    return pressed < 0 ? defaultButton : pressed;
}

bool AskYesNo(const std::string& title, const std::string& text, bool defaultAnswer, SDL_Window* owner)
{
    // "Yes" is index 0. Both "No" (1) and NotShown (-1) compare unequal, so a box that could not
    // be shown means false even when the default answer is true.
    return ShowMessageBox(MessageBoxKind::Information, title, text, {"Yes", "No"}, defaultAnswer ? 0 : 1, owner) == 0;
}

} // namespace KestrinEngine::Platform
