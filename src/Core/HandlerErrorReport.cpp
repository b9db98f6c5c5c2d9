// Reports of script errors raised in event handlers, each distinct text once.
#include "Core/HandlerErrorReport.h"

#include "Core/Messages.h"

#include <mutex>
#include <unordered_set>

namespace KestrinEngine::Events {

bool ReportHandlerError(const std::string& object, const std::string& error)
{
    static std::mutex lock; // guards `reported`
    static std::unordered_set<std::string> reported;
    const std::string text = "Lua error in an event handler on " + object + ": " + error;
    {
        std::lock_guard<std::mutex> guard(lock);
        if (!reported.insert(text).second)
            return false;
    }
    LogMessage(text, Error);
    return true;
}

} // namespace KestrinEngine::Events
