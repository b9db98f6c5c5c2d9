// The platform layers' writes to standard output and standard error, and the errors they report (a dialog
// that could not be shown). The engine routes both into its message road by installing its writers at
// start-up (Core/Messages.cpp): an error becomes an error message, in the console, the log and the editor's
// message window in red. A program without the engine writes them straight to the stream.
#pragma once

#include <string>

namespace KestrinEngine::Platform {

enum class Stream {
    Output,
    Error,
};

using StreamWriter = void (*)(Stream stream, const std::string& text);
void SetStreamWriter(StreamWriter writer);

// Writes the text as it is (a line ends with its own "\n"), through the installed writer.
void WriteToStream(Stream stream, const std::string& text);

using ErrorReporter = void (*)(const std::string& text);
void SetErrorReporter(ErrorReporter reporter);

// Reports an error of a platform layer, one line without its "\n", through the installed reporter; without
// one it goes to standard error.
void ReportError(const std::string& text);

} // namespace KestrinEngine::Platform
