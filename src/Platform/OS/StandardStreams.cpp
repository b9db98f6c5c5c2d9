// The platform layers' stream writes and their writer.
#include "Platform/OS/StandardStreams.h"

#include <atomic>
#include <iostream>

namespace KestrinEngine::Platform {

namespace {

std::atomic<StreamWriter> installedWriter = nullptr;

} // namespace

void SetStreamWriter(StreamWriter writer)
{
    installedWriter = writer;
}

void WriteToStream(Stream stream, const std::string& text)
{
    if (const StreamWriter writer = installedWriter.load()) {
        writer(stream, text);
        return;
    }
    (stream == Stream::Error ? std::cerr : std::cout) << text << std::flush;
}

} // namespace KestrinEngine::Platform
