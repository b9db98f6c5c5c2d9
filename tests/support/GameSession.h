// Whole-program runs of the bundled game: a copy of the game's Resources/ in a runner's working folder, a
// probe added to the copy's player script that prints the player's position every frame, and input
// recordings written frame by frame for the fixed frame time that the runs use (KESTRIN_FIXED_FRAME_TIME),
// so that a recording plays back the same frames on any machine.
#pragma once

#include "Core/InputRecord.h"
#include "support/ProgramRunner.h"

#include <glm/vec2.hpp>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace KestrinTest {

// Seconds per frame of the recorded runs: a binary fraction, which the recordings store exactly.
inline constexpr double GameFrameTime = 0.015625;
inline constexpr const char* GameFrameTimeText = "0.015625";

// Copies the bundled Resources/ into the runner's working folder and sets the fixed frame time.
void PrepareGame(ProgramRunner& runner);

// Extends the copied component script `script` (e.g. "LevelMusic"): every instance also runs the Lua statements
// `body` on each logic update of its level, with `probeFrame` counting those updates from 1 and
// `ProbePrint(text)` printing a line at once. The script's own Initialize and Destroy still run first and last.
void AddFrameProbe(const ProgramRunner& runner, const std::string& script, const std::string& body);

// A frame probe on the player's controller that prints "probe <frame> <x> <y>" (the player's position).
void AddPlayerProbe(const ProgramRunner& runner);

struct ProbeSample {
    int frame = 0;
    float x = 0.0f;
    float y = 0.0f;
};

// The probe lines of the output, in order.
std::vector<ProbeSample> ProbeSamples(const std::string& output);

// An input recording built as a list of states, each held for a number of frames.
class InputScript {
public:
    // Holds the keys (key codes), the mouse at the world position `mouse` and the left button for `frames`.
    InputScript& Hold(int frames, std::initializer_list<int> keys = {}, glm::vec2 mouse = {0.0f, 0.0f},
                      bool leftButton = false);
    // Frames that the script lasts.
    int Frames() const { return frames_; }
    void Write(const std::filesystem::path& file) const;

private:
    std::vector<KestrinEngine::Input::InputRecord> records_;
    int frames_ = 0;
};

} // namespace KestrinTest
