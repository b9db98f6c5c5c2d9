// Message routing between the engine's parts and the console.
#include "Core/Messages.h"

#include <iostream>
#include <mutex>

namespace KestrinEngine {

namespace {

std::mutex& SinkLock()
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
    std::lock_guard<std::mutex> guard(SinkLock());
    if (Sink()) {
        Sink()(text, level);
        return;
    }
    std::cout << MessagePrefix(level) << text << std::endl;
}

void SetMessageSink(MessageSink sink)
{
    std::lock_guard<std::mutex> guard(SinkLock());
    Sink() = std::move(sink);
}

} // namespace KestrinEngine
