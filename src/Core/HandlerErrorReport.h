// The report of a script error raised in an event handler: an error message like every other script error's
// (red in the console, written to the log), given once for each distinct text, which names the error and the
// place (the object whose listener sent the event, the script's file and line). A handler that fails on every
// frame so says it once, not once a frame. Safe to call from any thread.
#pragma once

#include <string>

namespace KestrinEngine::Events {

// Reports the error of a handler on the listener of `object`; false when that text was reported before.
bool ReportHandlerError(const std::string& object, const std::string& error);

} // namespace KestrinEngine::Events
