// Command-line parsing: each argument is handled by the first option that matches it.
#include "EngineOptions.h"

#include "Core/Messages.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace KestrinEngine {

namespace {

// The file named after "-record" or "-playback": the next argument unless it is missing or is itself an
// option. Moves `index` past a consumed file argument.
const char* TakeInputFile(int argc, const char* const* argv, int& index)
{
    if (index + 1 < argc && argv[index + 1][0] != '-') {
        ++index;
        return argv[index];
    }
    return DefaultInputFile;
}

} // namespace

unsigned ChooseRandomSeed(long long now)
{
    const char* text = std::getenv("KESTRIN_RANDOM_SEED");
    if (text != nullptr && *text != '\0') {
        char* end = nullptr;
        errno = 0;
        const unsigned long long seed = std::strtoull(text, &end, 10);
        if (*text != '-' && *end == '\0' && errno == 0 && seed <= std::numeric_limits<unsigned>::max())
            return static_cast<unsigned>(seed);
        LogMessage(std::string("KESTRIN_RANDOM_SEED \"") + text +
                       "\" is not a whole number from 0 to 4294967295; the time seeds this run",
                   Warning);
    }
    return static_cast<unsigned>(now);
}

EngineOptions ParseCommandLine(int argc, const char* const* argv)
{
    EngineOptions options;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (argument == "-editor") {
            options.editor = true;
        } else if (argument == "-quickEditor") {
            // Recognised for old launch scripts; the editor always starts in its normal mode.
        } else if (argument.find("-load=") != std::string_view::npos) {
            options.level = std::string(argument.substr(6));
        } else if (argument == "-game") {
            // Game mode is what runs without "-editor".
        } else if (argument == "-windowed") {
            options.windowed = true;
        } else if (argument == "-fullscreen") {
            options.windowed = false;
        } else if (argument == "-record" || argument == "-playback") {
            // Of the two the first one given wins: the later one is ignored, and a file name after it is then
            // read as an ordinary argument.
            const bool recording = argument == "-record";
            if (recording ? options.playback : options.record)
                continue;
            (recording ? options.record : options.playback) = true;
            options.inputFile = TakeInputFile(argc, argv, index);
            LogMessage(std::string(recording ? "Recording input to " : "Playback from ") + options.inputFile + "\n",
                       StandardOutput);
        } else if (argument == "-random") {
            options.random = true;
        }
    }
    return options;
}

} // namespace KestrinEngine
