// Runs the real Idrazel executable for whole-program tests. Each runner makes a temporary folder holding a
// copy of a test project (the working folder, with its own Resources/; the bundled start-up scripts, shaders,
// default textures and the editor's font and pictures are added where the project has none of its own) and an empty
// HOME, starts the program there with SDL's dummy audio driver on an X server of its own (unless the test names a
// DISPLAY: windows of programs of other tests on a shared display take the focus away, which pauses the game; a run
// whose server cannot be started does not start), collects its standard output and standard error, waits for
// conditions (a line printed, a file written) for as long as the program makes progress, can send SIGTERM, and
// reports how the program ended. The program's log goes below the temporary HOME unless the test says otherwise. The
// temporary folder is removed when the runner is destroyed.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace KestrinTest {

class PrivateDisplay;

struct ProgramResult {
    bool exited = false; // ended through exit(); `exitCode` holds its status
    int exitCode = -1;
    int signal = 0; // the signal that ended it, when it did not exit
    bool timedOut = false; // it hung before it ended (see ProgramRunner::DefaultLimit) and was killed
    // Sanitizer build: the leak checker's own thread crashed at exit (a fault of LeakSanitizer's stop-the-world
    // step that comes and goes on a busy machine), so this run's leaks went unchecked; `exitCode` is then the 0
    // the program would have ended with, since nothing else was reported.
    bool leakCheckCrashed = false;
};

class ProgramRunner {
public:
    using Duration = std::chrono::milliseconds;
    // A wait's limit catches a hang, never a slow run: it is stretched by HangLimit (the sanitizer build,
    // KESTRIN_TEST_TIME_FACTOR) and counts the processor time of the program's busiest thread, or the time in
    // which it does not run at all (ProgramProgress), so that a program which a busy machine starves is waited
    // for as long as it runs.
    static constexpr Duration DefaultLimit = std::chrono::seconds(90);

    // True when what a sanitizer-build run wrote on its error stream says only that the leak checker itself
    // failed: no leak, no memory error and no undefined behaviour was reported.
    static bool OnlyTheLeakCheckerCrashed(const std::string& errors);

    // `project` is copied into the temporary working folder; an empty path gives an empty working folder.
    explicit ProgramRunner(const std::filesystem::path& project);
    ~ProgramRunner();
    ProgramRunner(const ProgramRunner&) = delete;
    ProgramRunner& operator=(const ProgramRunner&) = delete;

    // Environment for the program beside the inherited one, HOME and SDL_AUDIODRIVER=dummy; set before Start.
    void SetEnvironment(const std::string& name, const std::string& value);
    void UnsetEnvironment(const std::string& name);

    // Starts the executable with the arguments (argv[0] is added). False when it could not be started.
    bool Start(const std::vector<std::string>& arguments);

    // Waits until `condition` holds, reading output meanwhile; false when the program hung (see DefaultLimit)
    // or ended first without the condition holding.
    bool WaitFor(const std::function<bool()>& condition, Duration limit = DefaultLimit);
    bool WaitForOutput(const std::string& text, Duration limit = DefaultLimit);
    bool WaitForFile(const std::filesystem::path& path, Duration limit = DefaultLimit);

    void Terminate();
    // Waits for the program to end; kills it when it hangs. Safe to call more than once.
    ProgramResult Wait(Duration limit = DefaultLimit);

    // Start, then Wait: for runs that end by themselves.
    ProgramResult Run(const std::vector<std::string>& arguments, Duration limit = DefaultLimit);

    // The X display the program runs on: the runner's own, made by Start, or the DISPLAY the test named; empty
    // before Start. Keys and pointer moves sent there reach this program only.
    std::string DisplayName() const;

    const std::string& Output() const { return output_; }
    const std::string& Errors() const { return errors_; }
    const std::filesystem::path& WorkingFolder() const { return work_; }
    const std::filesystem::path& Home() const { return home_; }
    bool Running() const { return pid_ > 0 && !finished_; }
    // The program's process id while it runs (its children have it as their parent).
    pid_t Pid() const { return pid_; }

private:
    // Reads whatever output is ready, waiting at most `wait`; true when something was read or a stream closed.
    bool ReadOutput(Duration wait);
    // Reads the rest of the output of a program that has ended.
    void DrainOutput();
    void CheckFinished();
    void CloseStreams();

    std::unique_ptr<PrivateDisplay> display_;
    std::filesystem::path root_;
    std::filesystem::path work_;
    std::filesystem::path home_;
    std::map<std::string, std::string> environment_;
    std::vector<std::string> unset_;
    pid_t pid_ = -1;
    int outFd_ = -1;
    int errFd_ = -1;
    bool finished_ = false;
    ProgramResult result_;
    std::string output_;
    std::string errors_;
};

} // namespace KestrinTest
