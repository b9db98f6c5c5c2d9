// Message routing between the engine's parts, the console, the standard streams and the scoped sinks.
#include "Core/Messages.h"

#include "Core/ScopedMessageSink.h"
#include "Platform/OS/StandardStreams.h"

#include <iostream>
#include <mutex>

namespace KestrinEngine {

namespace {

// Recursive: the sink may report a message of its own on the same thread (the editor's message window
// answering a console line). The lock order: the sink's lock, then the console's own (its Log writes its
// copy of each message to standard output), then the streams' lock, then the scoped sinks'.
std::recursive_mutex& SinkLock()
{
    static std::recursive_mutex lock;
    return lock;
}

std::mutex& StreamLock()
{
    static std::mutex lock;
    return lock;
}

MessageSink& Sink()
{
    static MessageSink sink;
    return sink;
}

void WritePlatformText(Platform::Stream stream, const std::string& text)
{
    LogMessage(text, stream == Platform::Stream::Error ? StandardError : StandardOutput);
}

void ReportPlatformError(const std::string& text)
{
    LogMessage(text, Error);
}

// The platform layers write to the standard streams and report their errors through the message road too.
[[maybe_unused]] const bool platformStreamsRouted = (Platform::SetStreamWriter(&WritePlatformText), true);
[[maybe_unused]] const bool platformErrorsRouted = (Platform::SetErrorReporter(&ReportPlatformError), true);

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
    ScopedMessageSink::OfferToAll(text, level);
    if (Sink()) {
        Sink()(text, level);
        return;
    }
    LogMessage(MessagePrefix(level) + text + "\n", StandardOutput);
}

void LogMessage(const std::string& text, MessageChannel channel)
{
    std::lock_guard<std::mutex> guard(StreamLock());
    if (ScopedMessageSink::OfferToAll(text, channel))
        return;
    std::ostream& stream = channel == StandardError ? std::cerr : std::cout;
    stream << text << std::flush;
}

void SetMessageSink(MessageSink sink)
{
    std::lock_guard<std::recursive_mutex> guard(SinkLock());
    Sink() = std::move(sink);
}

} // namespace KestrinEngine
