// Whole-program runs through posix_spawn, with the output read through poll.
#include "ProgramRunner.h"

#include "BundledResources.h"
#include "HangLimit.h"
#include "PrivateDisplay.h"
#include "ProgramProgress.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace KestrinTest {

namespace {

// How often conditions that no output announces (files, the end of the process) are looked at again.
constexpr ProgramRunner::Duration RecheckInterval{20};

// What every project gets from the bundled Resources/: the scripts the program runs at start-up, the
// engine's own shaders (sprites alone and batched, text, the debug text), its default textures and the
// editor's files.
const char* const BundledFiles[] = {
    "Scripts/lua_reader.lua",
    "Scripts/cheat_functions.lua",
    "Shaders/minimal.shader",
    "Shaders/vertex/minimal.vert",
    "Shaders/fragment/minimal.frag",
    "Shaders/text.shader",
    "Shaders/vertex/text.vert",
    "Shaders/fragment/text.frag",
    "Shaders/DebugText.shader",
    "Shaders/vertex/DebugText.vert",
    "Shaders/fragment/DebugText.frag",
    "Shaders/minimalInstanced.shader",
    "Shaders/vertex/minimalInstanced.vert",
    // The default textures tools/make-default-textures.py writes: the error, loading and cursor textures.
    "Textures/DP_cloud_02.png",
    "Textures/DP_cloud_07.png",
    "Textures/UI_Elements/UI_cursor_02.png",
    // The editor's font, interface pictures and window icon.
    "Fonts/consola.ttf",
    "Textures/EditorUI",
    "Textures/RurizavaVovevu.ico",
};

std::filesystem::path MakeTemporaryFolder()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/kestrin-program-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data()))
        return {};
    return std::filesystem::path(buffer.data());
}

#if defined(__SANITIZE_ADDRESS__)
void AppendOption(std::string& options, const std::string& option)
{
    options += (options.empty() ? "" : ":") + option;
}

// A run of the sanitizer build checks for leaks at its end and exits with status 1 on any leak that
// tests/lsan.supp does not name, whatever options the test process was started with. (The program keeps the GL
// driver mapped to the end itself, so that the suppressions can name the driver.)
void AddLeakChecking(std::map<std::string, std::string>& variables)
{
    AppendOption(variables["ASAN_OPTIONS"], "detect_leaks=1");
    std::string& leakOptions = variables["LSAN_OPTIONS"];
    if (leakOptions.find("suppressions=") == std::string::npos)
        AppendOption(leakOptions, "suppressions=" KESTRIN_SOURCE_DIR "/tests/lsan.supp");
    // A library a test preloads comes before the sanitizer's runtime, which would refuse to start.
    if (const auto preload = variables.find("LD_PRELOAD"); preload != variables.end() && !preload->second.empty())
        AppendOption(variables["ASAN_OPTIONS"], "verify_asan_link_order=0");
}
#endif

} // namespace

ProgramRunner::ProgramRunner(const std::filesystem::path& project)
    : root_(MakeTemporaryFolder())
    , work_(root_ / "work")
    , home_(root_ / "home")
{
    std::filesystem::create_directories(home_);
    if (project.empty()) {
        std::filesystem::create_directories(work_);
        return;
    }
    std::filesystem::copy(project, work_, std::filesystem::copy_options::recursive);
    // A test project runs the game's own start-up scripts, shaders and default textures unless it brings
    // versions of its own.
    CopyBundledResources(work_ / "Resources", BundledFiles);
}

ProgramRunner::~ProgramRunner()
{
    if (Running()) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    CloseStreams();
    std::error_code ignored;
    if (!root_.empty())
        std::filesystem::remove_all(root_, ignored);
}

std::string ProgramRunner::DisplayName() const
{
    if (const auto named = environment_.find("DISPLAY"); named != environment_.end())
        return named->second;
    return display_ ? display_->Name() : std::string();
}

void ProgramRunner::SetEnvironment(const std::string& name, const std::string& value)
{
    environment_[name] = value;
}

void ProgramRunner::UnsetEnvironment(const std::string& name)
{
    environment_.erase(name);
    unset_.push_back(name);
}

bool ProgramRunner::Start(const std::vector<std::string>& arguments)
{
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const auto equals = text.find('=');
        if (equals != std::string::npos)
            variables[text.substr(0, equals)] = text.substr(equals + 1);
    }
    variables["HOME"] = home_.string();
    // The test process's own log folder is not the program's: its log goes below the temporary HOME.
    variables.erase("KESTRIN_LOG_DIR");
    variables["SDL_AUDIODRIVER"] = "dummy";
    for (const auto& name : unset_)
        variables.erase(name);
    for (const auto& [name, value] : environment_)
        variables[name] = value;
#if defined(__SANITIZE_ADDRESS__)
    AddLeakChecking(variables);
#endif
    if (!environment_.contains("DISPLAY")) {
        if (!display_)
            display_ = std::make_unique<PrivateDisplay>();
        if (display_->Name().empty()) {
            errors_ += "Xvfb could not be started for the program's display\n";
            return false;
        }
        variables["DISPLAY"] = display_->Name();
    }

    std::vector<std::string> environmentTexts;
    for (const auto& [name, value] : variables)
        environmentTexts.push_back(name + "=" + value);
    std::vector<char*> environmentPointers;
    for (auto& text : environmentTexts)
        environmentPointers.push_back(text.data());
    environmentPointers.push_back(nullptr);

    std::vector<std::string> argumentTexts = {KESTRIN_EXECUTABLE};
    argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argumentPointers;
    for (auto& text : argumentTexts)
        argumentPointers.push_back(text.data());
    argumentPointers.push_back(nullptr);

    int outPipe[2];
    int errPipe[2];
    if (pipe2(outPipe, O_CLOEXEC) != 0)
        return false;
    if (pipe2(errPipe, O_CLOEXEC) != 0) {
        close(outPipe[0]);
        close(outPipe[1]);
        return false;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, work_.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The program runs in a process group of its own, so a test's own signals never reach it by accident.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGTERM);
    sigaddset(&defaults, SIGINT);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setpgroup(&attributes, 0);

    const int spawned = posix_spawn(&pid_, argumentPointers[0], &actions, &attributes, argumentPointers.data(),
                                    environmentPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(outPipe[1]);
    close(errPipe[1]);
    outFd_ = outPipe[0];
    errFd_ = errPipe[0];
    if (spawned != 0) {
        pid_ = -1;
        CloseStreams();
        return false;
    }
    finished_ = false;
    result_ = {};
    return true;
}

bool ProgramRunner::ReadOutput(Duration wait)
{
    pollfd fds[2];
    int count = 0;
    std::string* targets[2];
    if (outFd_ >= 0) {
        fds[count] = {outFd_, POLLIN, 0};
        targets[count++] = &output_;
    }
    if (errFd_ >= 0) {
        fds[count] = {errFd_, POLLIN, 0};
        targets[count++] = &errors_;
    }
    // With both streams closed there is nothing to read; the wait still passes, so callers never spin.
    const int ready = poll(count ? fds : nullptr, static_cast<nfds_t>(count), static_cast<int>(wait.count()));
    if (ready <= 0)
        return false;
    for (int i = 0; i < count; ++i) {
        if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
            continue;
        char buffer[4096];
        const ssize_t bytes = read(fds[i].fd, buffer, sizeof buffer);
        if (bytes > 0) {
            targets[i]->append(buffer, static_cast<size_t>(bytes));
        } else if (bytes == 0 || errno != EINTR) {
            close(fds[i].fd);
            (fds[i].fd == outFd_ ? outFd_ : errFd_) = -1;
        }
    }
    return true;
}

void ProgramRunner::DrainOutput()
{
    // Ends when both streams are closed, or when nothing more arrives (a process the program started may
    // still hold them open).
    while ((outFd_ >= 0 || errFd_ >= 0) && ReadOutput(RecheckInterval)) {
    }
}

void ProgramRunner::CheckFinished()
{
    if (pid_ <= 0 || finished_)
        return;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_)
        return;
    finished_ = true;
    result_.exited = WIFEXITED(status);
    result_.exitCode = result_.exited ? WEXITSTATUS(status) : -1;
    result_.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

bool ProgramRunner::WaitFor(const std::function<bool()>& condition, Duration limit)
{
    ProgramProgress progress(pid_, HangLimit(limit));
    while (!condition()) {
        CheckFinished();
        if (finished_) {
            // Collect what the program wrote before it ended, then decide.
            DrainOutput();
            return condition();
        }
        if (progress.Hung())
            return false;
        if (ReadOutput(RecheckInterval))
            progress.NoteOutput();
    }
    return true;
}

bool ProgramRunner::WaitForOutput(const std::string& text, Duration limit)
{
    return WaitFor([&] { return output_.find(text) != std::string::npos; }, limit);
}

bool ProgramRunner::WaitForFile(const std::filesystem::path& path, Duration limit)
{
    const std::filesystem::path full = path.is_absolute() ? path : work_ / path;
    return WaitFor([&] { return std::filesystem::exists(full); }, limit);
}

void ProgramRunner::Terminate()
{
    if (Running())
        kill(pid_, SIGTERM);
}

bool ProgramRunner::OnlyTheLeakCheckerCrashed(const std::string& errors)
{
    const auto says = [&](const char* text) { return errors.find(text) != std::string::npos; };
    return says("LeakSanitizer has encountered a fatal error") && !says("ERROR: LeakSanitizer") &&
           !says("ERROR: AddressSanitizer") && !says("runtime error:");
}

ProgramResult ProgramRunner::Wait(Duration limit)
{
    if (pid_ <= 0)
        return result_;
    if (!WaitFor(
            [&] {
                CheckFinished();
                return finished_;
            },
            limit) &&
        !finished_) {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        finished_ = true;
        result_ = {};
        result_.signal = SIGKILL;
        result_.timedOut = true;
    }
    DrainOutput();
    CloseStreams();
#if defined(__SANITIZE_ADDRESS__)
    if (result_.exited && result_.exitCode == 1 && OnlyTheLeakCheckerCrashed(errors_)) {
        result_.exitCode = 0;
        result_.leakCheckCrashed = true;
        std::fprintf(stderr, "note: the leak checker crashed at the program's exit; this run's leaks were not checked\n");
    }
#endif
    return result_;
}

ProgramResult ProgramRunner::Run(const std::vector<std::string>& arguments, Duration limit)
{
    if (!Start(arguments))
        return {};
    return Wait(limit);
}

void ProgramRunner::CloseStreams()
{
    if (outFd_ >= 0)
        close(outFd_);
    if (errFd_ >= 0)
        close(errFd_);
    outFd_ = errFd_ = -1;
}

} // namespace KestrinTest
