// The command line of Idrazel turned into one record of options. The entry point builds it, the engine
// keeps a pointer to it for the whole run and reads it while it starts and when the frame loop begins.
#pragma once

#include "Core/EditorSeam.h"

#include <functional>
#include <memory>
#include <string>

namespace KestrinEngine {

class Engine;

// Builds the editor once the engine has everything the editor uses (called by the engine's constructor).
// Null when the editor could not be built: it has reported why, and the engine does not start.
using EditorFactory = std::function<std::unique_ptr<EditorSeam>(Engine& engine)>;

struct EngineOptions {
    bool editor = false; // "-editor": the level editor around the game view
    bool windowed = false; // "-windowed" sets, "-fullscreen" clears
    bool vsync = true; // no option changes it
    bool record = false; // "-record [file]"
    bool playback = false; // "-playback [file]"
    std::string level; // "-load=<level>": the first level, empty for the game-start file's
    const char* inputFile = nullptr; // the recording or playback file: an argument or the default name
    bool random = false; // "-random": generated test input
    EditorFactory editorFactory; // builds the editor when `editor` is set; the entry point installs it
};

// The file that "-record" and "-playback" use when no file name follows them.
inline constexpr const char* DefaultInputFile = "session.input";

// The seed of the run's random numbers: KESTRIN_RANDOM_SEED when it holds a whole number from 0 to 4294967295,
// so that a soak run can be repeated; otherwise `now` (the time in seconds), with a warning for a value that is
// not such a number.
unsigned ChooseRandomSeed(long long now);

// Reads the arguments after the program path (argv[0] is skipped). Unknown arguments are ignored; of
// "-record" and "-playback" the first one given wins. Echoes the chosen input file on standard output.
// `inputFile` points into `argv` or at DefaultInputFile, so `argv` must outlive the options.
EngineOptions ParseCommandLine(int argc, const char* const* argv);

} // namespace KestrinEngine
