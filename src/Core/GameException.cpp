// The game's reportable error.
#include "Core/GameException.h"

#include "Core/ErrorReport.h"
#include "Core/Messages.h"

#include <exception>

// Keeps the parts of an error as text and, on request, mails a report and prints two error lines.
// Both are built from the members, so the members are filled before the body runs. The line passes
// through unsigned, so -1 would read 4294967295.
GameException::GameException(std::string message, std::string function, std::string context, std::string file, int line,
                             bool mail, bool print)
    : message_(std::move(message))
    , function_(std::move(function))
    , context_(std::move(context))
    , file_(std::move(file))
    , line_(std::to_string(static_cast<unsigned>(line)))
{
    // The mail goes first, so when filing it throws, the two lines are not printed either.
    try {
        if (mail)
            KestrinEngine::ErrorReport::WriteAndMail(ReportSubject(), ReportBody());
        if (print) {
            KestrinEngine::LogMessage("Function: \"" + function_ + "\" -- " + message_ + ". ", KestrinEngine::Error);
            KestrinEngine::LogMessage("Line: \"" + line_ + "\" -- " + context_ + ". " + file_, KestrinEngine::Error);
        }
    } catch (const std::exception&) {
        // Reporting is best effort: an error that cannot be reported is still a GameException.
    }
}

std::string GameException::ReportSubject() const
{
    const auto identity = KestrinEngine::ErrorReport::GetEditorIdentity();
    // Without an editor identity the login part is empty and the subject begins with a space.
    return (identity ? identity->loginName : std::string()) + " " + message_ + " - " + context_;
}

std::string GameException::ReportBody() const
{
    return "Function: \"" + function_ + "\" -- " + message_ + ". " + context_ + "\n" + file_ + "\n" + " Line #" + line_;
}
