// Message routing between the engine's parts and the console.
#include "Core/Messages.h"

#include <iostream>
#include <mutex>

namespace KestrinEngine {

namespace {

// Recursive: the sink may report a message of its own on the same thread.
std::recursive_mutex& SinkLock()
{
    static std::recursive_mutex lock;
    return lock;
}

// Kept apart from the sink's lock: the channel is used while the sink runs on another thread.
std::mutex& StandardOutputLock()
{
    static std::mutex lock;
    return lock;
}

MessageSink& Sink()
{
    static MessageSink sink;
    return sink;
}

} // namespace

const char* MessagePrefix(int level)
{
    switch (level) {
    case Warning: return "WARNING: ";
    case Error: return "ERROR: ";
    default: return "";
    }
}

void LogMessage(const std::string& text, int level)
{
    std::lock_guard<std::recursive_mutex> guard(SinkLock());
    if (Sink()) {
        Sink()(text, level);
        return;
    }
    std::cout << MessagePrefix(level) << text << std::endl;
}

void LogMessage(const std::string& text, MessageChannel)
{
    std::lock_guard<std::mutex> guard(StandardOutputLock());
    std::cout << text << std::endl;
}

void SetMessageSink(MessageSink sink)
{
    std::lock_guard<std::recursive_mutex> guard(SinkLock());
    Sink() = std::move(sink);
}

} // namespace KestrinEngine
