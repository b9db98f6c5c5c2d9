// The platform layers' stream writes and their writer.
#include "Platform/OS/StandardStreams.h"

#include <atomic>
#include <iostream>

namespace KestrinEngine::Platform {

namespace {

// Sends text and errors to installed function pointers, or to the standard streams when none is
// set. An error without a reporter still passes through WriteToStream, so an installed writer
// receives it.
std::atomic<StreamWriter> installedWriter = nullptr;
std::atomic<ErrorReporter> installedReporter = nullptr;

} // namespace

void SetStreamWriter(StreamWriter writer)
{
    installedWriter = writer;
}

void WriteToStream(Stream stream, const std::string& text)
{
    // The pointer is loaded once, so a change from another thread cannot make it null between test
    // and call.
    if (const StreamWriter writer = installedWriter.load()) {
        writer(stream, text);
        return;
    }
    (stream == Stream::Error ? std::cerr : std::cout) << text << std::flush;
}

void SetErrorReporter(ErrorReporter reporter)
{
    installedReporter = reporter;
}

void ReportError(const std::string& text)
{
    if (const ErrorReporter reporter = installedReporter.load()) {
        reporter(text);
        return;
    }
    WriteToStream(Stream::Error, text + "\n");
}

} // namespace KestrinEngine::Platform
