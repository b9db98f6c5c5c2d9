// The plain values of our audio layer: result codes, flags, playback states and the parameter description.
// The layer stands in for a vendor sound library: a low-level system (sounds, channels, channel groups)
// and a studio system on top of it (banks, event descriptions, event instances, VCAs). Every call returns
// a `Result`; `ErrorString` gives its text for the engine's result check.
#pragma once

#include <string>

namespace KestrinEngine::AudioLayer {

// The layer's version; `Studio::System::create` refuses any other value.
constexpr unsigned kVersion = 0x00010811;

enum Result : int {
    OK = 0,
    ERR_INVALID_HANDLE, // a handle that was never valid, was released, or whose system is gone
    ERR_INVALID_PARAM, // an argument outside its range (index, count, null output)
    ERR_UNINITIALIZED, // the system has not been initialised
    ERR_INITIALIZED, // the system was already initialised
    ERR_HEADER_MISMATCH, // `Studio::System::create` was given another version
    ERR_OUTPUT_INIT, // no audio output could be started, not even a silent one
    ERR_FILE_NOTFOUND, // a bank or sample file could not be opened
    ERR_FILE_BAD, // a bank or sample file could not be understood
    ERR_FORMAT, // a sample file of a kind the layer does not decode
    ERR_EVENT_NOTFOUND, // no event, VCA or bus with that path
    ERR_TRUNCATED, // the text did not fit the buffer; what fitted was written
    ERR_MEMORY, // a fixed table (channels, channel groups) is full
    ERR_OFFLINE_ONLY, // an offline mix was asked of a system that plays to a device
    RESULT_COUNT
};

// Text for a result code; never null.
const char* ErrorString(Result result);

// Copies `text` into `out` (`size` bytes, NUL-terminated): ERR_TRUNCATED when it did not fit (what fitted
// is written). `retrieved` (may be null) gets the size the whole text needs, the NUL included.
Result CopyText(const std::string& text, char* out, int size, int* retrieved);

using INITFLAGS = unsigned;
constexpr INITFLAGS INIT_NORMAL = 0;
using STUDIO_INITFLAGS = unsigned;
constexpr STUDIO_INITFLAGS STUDIO_INIT_NORMAL = 0;
using STUDIO_LOAD_BANK_FLAGS = unsigned;
constexpr STUDIO_LOAD_BANK_FLAGS STUDIO_LOAD_BANK_NORMAL = 0;

using MODE = unsigned;
constexpr MODE MODE_DEFAULT = 0;
constexpr MODE MODE_LOOP_OFF = 0x1;
constexpr MODE MODE_LOOP_NORMAL = 0x2;

enum STUDIO_STOP_MODE : int {
    STUDIO_STOP_ALLOWFADEOUT = 0,
    STUDIO_STOP_IMMEDIATE = 1,
};

enum STUDIO_PLAYBACK_STATE : int {
    STUDIO_PLAYBACK_PLAYING = 0,
    STUDIO_PLAYBACK_SUSTAINING = 1,
    STUDIO_PLAYBACK_STOPPED = 2,
    STUDIO_PLAYBACK_STARTING = 3,
    STUDIO_PLAYBACK_STOPPING = 4,
};

enum STUDIO_PARAMETER_TYPE : int {
    STUDIO_PARAMETER_GAME_CONTROLLED = 0,
};

// What a bank says about one parameter of an event. `name` belongs to the bank and stays valid while
// the bank is loaded; the whole struct may be copied.
struct STUDIO_PARAMETER_DESCRIPTION {
    const char* name = nullptr;
    int index = 0;
    float minimum = 0.0f;
    float maximum = 0.0f;
    float defaultvalue = 0.0f;
    STUDIO_PARAMETER_TYPE type = STUDIO_PARAMETER_GAME_CONTROLLED;
};

// Where a system sends its mix. `Default` plays through SDL (falling back to SDL's silent dummy driver
// when no device opens); `Offline` opens nothing and is mixed by `mixOffline`, for tests and tools.
enum class OutputType {
    Default,
    Offline
};

// The output that systems created from now on use. `Default` unless a test asks otherwise.
void SetDefaultOutput(OutputType output);
OutputType GetDefaultOutput();

constexpr int kSampleRate = 48000;
constexpr int kChannels = 2;

} // namespace KestrinEngine::AudioLayer
