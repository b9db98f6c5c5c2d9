/*
 * Prepares a working folder for a whole-program game run, adds Lua probes to its scripts, reads
 * their printed lines back as samples, and builds recorded input for the game to replay.
 * PrepareGame comes first, because the probes are appended to the scripts it copies. Frame counts
 * and recorded time stay in step through the fixed frame time that PrepareGame passes to the game
 * and InputScript uses for its durations.
 */
#include "support/GameSession.h"

#include "Core/InputManager.h"

#include <fstream>
#include <sstream>

namespace KestrinTest {

namespace {

// Appended to a component script: wraps its Initialize and Destroy so that one more function follows the
// level's logic updates. %BODY% stands for the probe's statements. A probe's lines are flushed at once: the
// output is a pipe, and a level that prints nothing else would keep them in the buffer.
const char* const ProbeTemplate = R"(

local function ProbePrint(text)
    print(text)
    io.stdout:flush()
end
local probeFrame = 0
local function RunProbe(event)
    probeFrame = probeFrame + 1
    %BODY%
end
local probedInitialize = Initialize
local probedDestroy = Destroy
function Initialize()
    probedInitialize()
    Space:ConnectLogicUpdate(RunProbe)
end
function Destroy()
    if Space ~= nil then
        Space:DisconnectLogicUpdate(RunProbe)
    end
    probedDestroy()
end
)";

} // namespace

void PrepareGame(ProgramRunner& runner)
{
    // Throws if a file already exists at the destination, so call it once per working folder.
    std::filesystem::copy(std::filesystem::path(KESTRIN_SOURCE_DIR) / "Resources", runner.WorkingFolder() / "Resources",
                          std::filesystem::copy_options::recursive);
    runner.SetEnvironment("KESTRIN_FIXED_FRAME_TIME", GameFrameTimeText);
}

void AddFrameProbe(const ProgramRunner& runner, const std::string& script, const std::string& body)
{
    std::string code = ProbeTemplate;
    code.replace(code.find("%BODY%"), 6, body);
    // Appending matters: the probe must follow the script's own Initialize and Destroy to capture
    // and wrap them.
    std::ofstream(runner.WorkingFolder() / "Resources/Scripts/Components" / (script + ".lua"), std::ios::app) << code;
}

void AddPlayerProbe(const ProgramRunner& runner)
{
    AddFrameProbe(runner, "PlayerController",
                  "local t = Owner.Transform.Translation\n"
                  "    ProbePrint(string.format(\"probe %d %.3f %.3f\", probeFrame, t.X, t.Y))");
}

std::vector<ProbeSample> ProbeSamples(const std::string& output)
{
    std::vector<ProbeSample> samples;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string word;
        ProbeSample sample;
        // Other output is skipped. "probe 12 1.500 -2.000" gives frame 12, x 1.5 and y -2.
        if (fields >> word >> sample.frame >> sample.x >> sample.y && word == "probe")
            samples.push_back(sample);
    }
    return samples;
}

InputScript& InputScript::Hold(int frames, std::initializer_list<int> keys, glm::vec2 mouse, bool leftButton)
{
    using KestrinEngine::Input::InputManager;
    KestrinEngine::Input::InputRecord record;
    for (int code : keys) {
        const int slot = InputManager::KeySlot(code);
        // Each key has two bits, sixteen keys to a word, and the lower bit is set here. Slot 37
        // lands in word 2 at bit 10.
        record.keys[slot / 16] |= 1u << (2 * (slot % 16));
    }
    record.buttons = leftButton ? 1u : 0u;
    record.mousePosition[0] = mouse.x;
    record.mousePosition[1] = mouse.y;
    // Records store time, not frames, so the count is multiplied by the fixed frame time.
    record.duration = frames * GameFrameTime;
    records_.push_back(record);
    frames_ += frames;
    return *this;
}

// Writes the records in the order of the Hold calls, replacing any earlier file.
void InputScript::Write(const std::filesystem::path& file) const
{
    std::ofstream out(file);
    for (const KestrinEngine::Input::InputRecord& record : records_)
        KestrinEngine::Input::WriteInputRecord(out, record);
}

} // namespace KestrinTest
