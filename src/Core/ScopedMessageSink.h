// ScopedMessageSink: while it lives, it records everything that travels the message road (Core/Messages.h):
// the messages with a level, as LogMessage received them, and the text written to standard output and
// standard error, which it keeps from the streams. The tests observe what the engine prints through it.
// Sinks may nest; each records what is logged during its own life. Safe to log into from any thread.
#pragma once

#include "Core/Messages.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace KestrinEngine {

class ScopedMessageSink {
public:
    ScopedMessageSink();
    ~ScopedMessageSink();
    ScopedMessageSink(const ScopedMessageSink&) = delete;
    ScopedMessageSink& operator=(const ScopedMessageSink&) = delete;

    // The messages with a level, in the order they were logged.
    std::vector<std::pair<std::string, int>> Messages() const;
    // What was written to standard output, or to standard error, exactly as the stream would have shown it.
    std::string Output() const;
    std::string Errors() const;
    // Output and Errors that also forget what they give, so that a test can check one step at a time.
    std::string TakeOutput();
    std::string TakeErrors();

    // Called by the message road: hands the message, or the stream text, to every live sink; true when
    // there was one (stream text then stays off the stream).
    static bool OfferToAll(const std::string& text, int level);
    static bool OfferToAll(const std::string& text, MessageChannel channel);

    void Record(const std::string& text, int level);
    void Record(const std::string& text, MessageChannel channel);

private:
    mutable std::mutex lock_; // guards the three records
    std::vector<std::pair<std::string, int>> messages_;
    std::string output_;
    std::string errors_;
};

} // namespace KestrinEngine
