// Starting other programs (the mail tool, the image tool, the editor's play button, the desktop's opener)
// without a shell: the program and each argument are separate strings, so no name from content can change
// what is run. Standard output and error can be discarded (a "hidden" start) and standard input fed from text.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace KestrinEngine::Platform {

struct ProcessOptions {
    bool searchPath = true; // a program name without '/' is looked up on PATH
    bool discardOutput = false; // standard output and error go to /dev/null
    std::optional<std::string> standardInput; // written to the program's standard input, which is then closed
};

// Starts `program` with `arguments` (argv[1] onwards). The process id, or nothing when it could not start.
std::optional<pid_t> StartProcess(const std::string& program, const std::vector<std::string>& arguments,
                                  const ProcessOptions& options = {});

// Waits for a process started here; its exit status, or -1 when it was ended by a signal or is unknown.
int WaitForProcess(pid_t process);

// How a process started here ended.
struct ProcessEnd {
    enum class Kind {
        Exited, // `code` is its exit status
        Signalled, // `code` is the signal that ended it
        Unknown // it was collected elsewhere, or is no child of this process
    };
    Kind kind = Kind::Unknown;
    int code = 0;
    bool Succeeded() const { return kind == Kind::Exited && code == 0; }
};

// Without waiting: how the process ended (it is collected then), or nothing while it still runs.
std::optional<ProcessEnd> PollProcess(pid_t process);

// Lets a started process run on; a background thread collects it when it ends, so it leaves no zombie.
void ReleaseProcess(pid_t process);

// Runs `program` (looked up on PATH) with `arguments` and waits for it to end: what it wrote on standard
// output when it ended with status 0, else nothing. Its standard error is discarded.
std::optional<std::string> RunForOutput(const std::string& program, const std::vector<std::string>& arguments);

// The full path of `program` on PATH, or nothing.
std::optional<std::filesystem::path> FindProgram(const std::string& program);

// Opens a file or link with the desktop's default program (xdg-open), without waiting. In a headless run
// (see IsHeadless) nothing is opened and the target is printed instead. False when nothing could be started.
bool OpenWithDefaultProgram(const std::string& target);

} // namespace KestrinEngine::Platform
