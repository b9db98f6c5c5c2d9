// The engine's one road for messages with a level (0 user message, 1 message, 2 warning, 4 missing archetype,
// 5 error). Messages go to the console once it exists; before that, or in a program without one, they go to
// standard output with the console's prefixes. Safe to call from any thread.
#pragma once

#include <functional>
#include <string>

namespace KestrinEngine {

enum MessageLevel : int {
    UserMessage = 0,
    Message = 1,
    Warning = 2,
    MissingArchetype = 4,
    Error = 5,
};

using MessageSink = std::function<void(const std::string& text, int level)>;

// Reports one message. Calls are serialised, so the sink never runs on two threads at once; a message the
// sink itself reports on its own thread (the editor's message window answering a console line) goes through.
void LogMessage(const std::string& text, int level);

// Lines that must reach standard output exactly as they are, past the console: they are not kept, shown in the
// editor or logged (the editor's echo of its message window).
enum class MessageChannel { StandardOutput };
void LogMessage(const std::string& text, MessageChannel channel);

// The console installs itself here while it exists; an empty sink restores the standard-output fallback.
void SetMessageSink(MessageSink sink);

// The prefix that standard output shows for a level: "WARNING: ", "ERROR: " or nothing.
const char* MessagePrefix(int level);

} // namespace KestrinEngine
