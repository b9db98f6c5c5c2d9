// An Xvfb server started for one test; it tells its display number through a pipe once it accepts clients.
#include "PrivateDisplay.h"

#include "HangLimit.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace KestrinTest {

namespace {

// Generous, and stretched by HangLimit: a loaded machine may take a while to start a server.
constexpr std::chrono::milliseconds StartLimit{30000};

} // namespace

// Blocks until the server has written its display number, closed the pipe, or let the limit pass.
// On failure name_ stays empty, which is how callers learn of it.
PrivateDisplay::PrivateDisplay()
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return;
    // The pipe is made without close-on-exec, so the server inherits the write end under this same
    // number and can be told it as text.
    const std::string fd = std::to_string(pipeFds[1]);
    std::vector<std::string> arguments = {"Xvfb", "-displayfd", fd, "-screen", "0", "1920x1080x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const bool started = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // With this copy closed, the server holds the write end alone. If it dies early, read returns
    // 0 and the loop ends at once instead of waiting out the limit.
    close(pipeFds[1]);
    if (!started) {
        // After a failed spawn the value of pid_ is unspecified; -1 keeps the destructor from
        // signalling some other process.
        pid_ = -1;
        close(pipeFds[0]);
        return;
    }
    std::string number;
    pollfd readable{pipeFds[0], POLLIN, 0};
    while (poll(&readable, 1, static_cast<int>(HangLimit(StartLimit).count())) > 0) {
        char buffer[16];
        const ssize_t count = read(pipeFds[0], buffer, sizeof buffer);
        if (count <= 0)
            break;
        number.append(buffer, static_cast<std::size_t>(count));
        if (number.find('\n') != std::string::npos)
            break;
    }
    close(pipeFds[0]);
    // Only a complete line counts, since a read may deliver part of the number: "99\n" becomes
    // ":99", while "9" without its newline leaves the name empty.
    if (const std::size_t end = number.find('\n'); end != std::string::npos && end > 0)
        name_ = ":" + number.substr(0, end);
}

PrivateDisplay::~PrivateDisplay()
{
    // The wait after the signal collects the server, so no zombie process remains.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

} // namespace KestrinTest
