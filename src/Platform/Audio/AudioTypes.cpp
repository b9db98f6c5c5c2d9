// Result texts and the process-wide output choice of the audio layer.
#include "Platform/Audio/AudioTypes.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace KestrinEngine::AudioLayer {

namespace {

// Turns result codes into text, copies strings into caller buffers and holds the output choice in
// one atomic. The texts are indexed by Result and must keep its order: ERR_FILE_NOTFOUND is 7 and
// finds "File not found."
constexpr const char* kResultTexts[RESULT_COUNT] = {
    "No errors.",
    "An invalid object handle was used.",
    "An invalid parameter was passed to this function.",
    "The audio system has not been initialized.",
    "The audio system has already been initialized.",
    "The audio layer was created for another version.",
    "Error initializing the output device.",
    "File not found.",
    "Error loading file: the file is not a valid bank or sample.",
    "Unsupported file or audio format.",
    "The requested event, VCA or bus could not be found.",
    "The text did not fit the buffer and was truncated.",
    "Not enough room: a fixed table of channels or channel groups is full.",
    "An offline mix was requested from a system that plays to a device.",
};

std::atomic<OutputType> defaultOutput{OutputType::Default};

} // namespace

const char* ErrorString(Result result)
{
    // An int cast to Result can hold a value outside the table; RESULT_COUNT itself is outside
    // too.
    if (result < OK || result >= RESULT_COUNT)
        return "Unknown error.";
    return kResultTexts[result];
}

Result CopyText(const std::string& text, char* out, int size, int* retrieved)
{
    if (!out || size <= 0)
        return ERR_INVALID_PARAM;
    // One byte is kept for the NUL: "Hello" with size 4 writes "Hel", sets `retrieved` to 6 and
    // returns ERR_TRUNCATED, while size 6 fits exactly.
    const size_t copied = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(out, text.data(), copied);
    out[copied] = '\0';
    if (retrieved)
        *retrieved = static_cast<int>(text.size() + 1);
    return copied < text.size() ? ERR_TRUNCATED : OK;
}

void SetDefaultOutput(OutputType output)
{
    defaultOutput.store(output);
}

OutputType GetDefaultOutput()
{
    return defaultOutput.load();
}

} // namespace KestrinEngine::AudioLayer
