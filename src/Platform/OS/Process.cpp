// Starting programs with an argument vector through posix_spawn.
#include "Platform/OS/Process.h"

#include "Platform/OS/Headless.h"
#include "Platform/OS/StandardStreams.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Starts programs with posix_spawn and collects them with waitpid, passing arguments as an array
// so that no shell reads them. A start returns a process id, which the caller hands on to
// WaitForProcess, PollProcess or ReleaseProcess; an id may be collected only once, since the
// system can reuse it afterwards. RunForOutput does the whole round itself: start, read to the
// end, wait. Pipes are created close-on-exec, and the order in which their ends are closed decides
// whether either side ever sees the end of the data.
extern char** environ;

namespace KestrinEngine::Platform {

namespace {

// Writes all of `text` to `fd`, retrying short writes; a reader that went away ends the write quietly.
void WriteAll(int fd, const std::string& text)
{
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t result = write(fd, text.data() + written, text.size() - written);
        // A signal interrupted the call before anything was written, so the same bytes are tried
        // again.
        if (result < 0 && errno == EINTR)
            continue;
        if (result <= 0)
            return;
        written += static_cast<std::size_t>(result);
    }
}

// A broken pipe from a child that left early must not end this process.
void IgnoreBrokenPipes()
{
    // The static's initialiser runs once, even with several threads starting processes. Only the
    // default action is replaced, so a SIGPIPE handler the program has installed stays in place.
    // With the signal ignored, write fails with EPIPE and WriteAll returns.
    static const bool ignored = [] {
        struct sigaction action { };
        sigaction(SIGPIPE, nullptr, &action);
        if (action.sa_handler == SIG_DFL) {
            action.sa_handler = SIG_IGN;
            sigaction(SIGPIPE, &action, nullptr);
        }
        return true;
    }();
    (void)ignored;
}

} // namespace

std::optional<pid_t> StartProcess(const std::string& program, const std::vector<std::string>& arguments,
                                  const ProcessOptions& options)
{
    std::vector<char*> argv;
    // The spawn calls take non-const pointers but leave the strings alone. The array borrows the
    // characters of `program` and `arguments`, which outlive the call.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // The array has no length of its own; the null pointer marks its end.
    argv.push_back(nullptr);

    int inputPipe[2] = {-1, -1};
    if (options.standardInput) {
        IgnoreBrokenPipes();
        // Without O_CLOEXEC the child would inherit the write end too and never see the end of its
        // own input. The copy that dup2 makes as standard input does not carry the flag, so it
        // stays open in the child.
        if (pipe2(inputPipe, O_CLOEXEC) != 0)
            return std::nullopt;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (options.standardInput)
        posix_spawn_file_actions_adddup2(&actions, inputPipe[0], STDIN_FILENO);
    if (options.discardOutput) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        // File actions run in the order they were added: standard output already points to
        // /dev/null here, and standard error becomes a copy of it.
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    }

    pid_t process = 0;
    const int result = options.searchPath
                           ? posix_spawnp(&process, program.c_str(), &actions, nullptr, argv.data(), environ)
                           : posix_spawn(&process, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);

    if (options.standardInput) {
        // This must be closed before writing. If the child exits early, no reader is left and the
        // write fails; with this end still open, a full pipe would block WriteAll forever.
        close(inputPipe[0]);
        if (result == 0)
            WriteAll(inputPipe[1], *options.standardInput);
        // Closing the last write end is what tells the child that its input is complete.
        close(inputPipe[1]);
    }
    if (result != 0)
        return std::nullopt;
    return process;
}

int WaitForProcess(pid_t process)
{
    int status = 0;
    pid_t result;
    do {
        result = waitpid(process, &status, 0);
    } while (result < 0 && errno == EINTR);
    // A process ended by a signal has no exit status, and a failed waitpid leaves `status` without
    // meaning; both give -1.
    if (result != process || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

std::optional<ProcessEnd> PollProcess(pid_t process)
{
    int status = 0;
    pid_t result;
    do {
        result = waitpid(process, &status, WNOHANG);
    } while (result < 0 && errno == EINTR);
    // With WNOHANG, 0 means that the child exists but has not ended yet.
    if (result == 0)
        return std::nullopt;
    // waitpid failed, for instance because the process was already collected; the default
    // ProcessEnd says Unknown.
    if (result != process)
        return ProcessEnd{};
    if (WIFEXITED(status))
        return ProcessEnd{ProcessEnd::Kind::Exited, WEXITSTATUS(status)};
    if (WIFSIGNALED(status))
        return ProcessEnd{ProcessEnd::Kind::Signalled, WTERMSIG(status)};
    return ProcessEnd{};
}

void ReleaseProcess(pid_t process)
{
    // The thread blocks in waitpid until the process ends. After this call the id belongs to that
    // thread, so the caller must not wait for it or poll it.
    std::thread([process] { WaitForProcess(process); }).detach();
}

std::optional<std::string> RunForOutput(const std::string& program, const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    int outputPipe[2] = {-1, -1};
    if (pipe2(outputPipe, O_CLOEXEC) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outputPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t process = 0;
    const int result = posix_spawnp(&process, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The child has its own copy. While this one stayed open, the read loop below would never
    // reach the end of the output.
    close(outputPipe[1]);

    std::string output;
    // All output is read before waiting for the exit. The other way round, a child that writes
    // more than the pipe holds would block while this process waited for it.
    if (result == 0) {
        char buffer[4096];
        for (;;) {
            const ssize_t got = read(outputPipe[0], buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            output.append(buffer, static_cast<std::size_t>(got));
        }
    }
    close(outputPipe[0]);
    // The test of `result` comes first because after a failed start `process` may still be 0, and
    // waitpid(0) would collect some other child in the process group.
    if (result != 0 || WaitForProcess(process) != 0)
        return std::nullopt;
    return output;
}

std::optional<std::filesystem::path> FindProgram(const std::string& program)
{
    if (program.empty())
        return std::nullopt;
    if (program.find('/') != std::string::npos)
        return access(program.c_str(), X_OK) == 0 ? std::optional<std::filesystem::path>(program) : std::nullopt;
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // An empty PATH entry stands for the working directory: "/usr/bin::/opt/bin" searches
        // /usr/bin, then ".", then /opt/bin. The first match wins.
        const std::filesystem::path candidate = std::filesystem::path(folder.empty() ? "." : folder) / program;
        // Directories usually carry the execute bit too, so access alone would accept one of the
        // same name.
        if (access(candidate.c_str(), X_OK) == 0 && !std::filesystem::is_directory(candidate))
            return candidate;
    }
    return std::nullopt;
}

bool OpenWithDefaultProgram(const std::string& target)
{
    if (IsHeadless()) {
        WriteToStream(Stream::Output, "Not opening " + target + " in a headless run\n");
        return false;
    }
    // "--" would be read as a file name by xdg-open; a target that looks like an option is made a path instead.
    const std::string argument = !target.empty() && target.front() == '-' ? "./" + target : target;
    ProcessOptions options;
    options.discardOutput = true;
    const auto process = StartProcess("xdg-open", {argument}, options);
    if (!process)
        return false;
    // Nobody here asks how xdg-open ended, so the background thread collects it.
    ReleaseProcess(*process);
    return true;
}

} // namespace KestrinEngine::Platform
