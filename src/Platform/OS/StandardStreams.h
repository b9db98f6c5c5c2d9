// The platform layers' writes to standard output and standard error. The engine routes them into its message
// road by installing its writer at start-up (Core/Messages.cpp); a program without the engine writes them
// straight to the stream.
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

} // namespace KestrinEngine::Platform
