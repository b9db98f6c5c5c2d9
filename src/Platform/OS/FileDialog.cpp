// The file-open dialog through zenity.
#include "Platform/OS/FileDialog.h"

#include "Platform/OS/Headless.h"
#include "Platform/OS/Process.h"
#include "Platform/OS/StandardStreams.h"

#include <cstdlib>

namespace KestrinEngine::Platform {

// Asks for one file and returns its path, taking the first source that applies: the environment's
// answer, nothing in a headless run, then zenity's output. The answer is looked at before the
// headless check, so a run without a screen can still be given a path.
std::optional<std::string> ChooseFileToOpen(const std::string& title)
{
    if (const char* answer = std::getenv("KESTRIN_FILE_DIALOG_ANSWER")) {
        return *answer == '\0' ? std::nullopt : std::optional<std::string>(answer);
    }
    if (IsHeadless()) {
        return std::nullopt;
    }
    if (!FindProgram("zenity")) {
        ReportError("The file dialog \"" + title + "\" could not be shown: zenity is not installed");
        return std::nullopt;
    }
    std::optional<std::string> chosen = RunForOutput("zenity", {"--file-selection", "--title=" + title});
    if (!chosen) {
        return std::nullopt;
    }
    // The output ends with a line break that is not part of the path: "/a/b.png\n" becomes
    // "/a/b.png".
    while (!chosen->empty() && (chosen->back() == '\n' || chosen->back() == '\r')) {
        chosen->pop_back();
    }
    return chosen->empty() ? std::nullopt : chosen;
}

} // namespace KestrinEngine::Platform
