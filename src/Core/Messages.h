// The engine's one road for everything it prints. Two kinds of message travel it:
// - messages with a level (0 user message, 1 message, 2 warning, 4 missing archetype, 5 error), which go to
//   the console once it exists; before that, or in a program without one, they go to standard output with
//   the console's prefixes;
// - text for a standard stream (MessageChannel), written there exactly as given: the lines the program
//   prints for whoever runs it (the binding step's progress, the audio layer's failure reports, the
//   console's own copy of each message, ...). A line ends with its own "\n".
// Scoped sinks (Core/ScopedMessageSink.h) observe both, for the tests. Safe to call from any thread.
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

enum MessageChannel {
    StandardOutput,
    StandardError,
};

using MessageSink = std::function<void(const std::string& text, int level)>;

// Reports one message. Calls are serialised, so the sink never runs on two threads at once; a message the
// sink itself reports on its own thread (the editor's message window answering a console line) goes through.
void LogMessage(const std::string& text, int level);

// Writes the text to the channel's stream as it is, and flushes it.
void LogMessage(const std::string& text, MessageChannel channel);

// The console installs itself here while it exists; an empty sink restores the standard-output fallback.
void SetMessageSink(MessageSink sink);

// The prefix that standard output shows for a level: "WARNING: ", "ERROR: " or nothing.
const char* MessagePrefix(int level);

} // namespace KestrinEngine
