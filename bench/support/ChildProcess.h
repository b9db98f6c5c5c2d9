// Runs a program to its end for a benchmark: its standard output is read as it comes, each line stamped
// with the time since the start, and its processor time and peak memory are taken from the kernel when it
// ends. Standard error goes nowhere. Nothing here sleeps: reading blocks until the program writes or ends.
#pragma once

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace KestrinBench {

struct ChildRun {
    bool started = false;
    bool exitedCleanly = false; // exited with status 0
    std::vector<std::pair<double, std::string>> lines; // seconds since the start, the line without its end
    double wallSeconds = 0.0; // start to end
    double cpuSeconds = 0.0; // user and system time of the program
    double peakMemoryMiB = 0.0;

    // Seconds from the start to the first line that begins with `prefix`; negative when none did.
    double TimeOf(const std::string& prefix) const
    {
        for (const auto& [time, line] : lines)
            if (line.compare(0, prefix.size(), prefix) == 0)
                return time;
        return -1.0;
    }
};

// Starts `arguments` (the program found on PATH unless it holds a slash) in `folder` with the environment
// of this process changed by `environment`, and waits for its end.
inline ChildRun RunChild(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                         const std::map<std::string, std::string>& environment = {})
{
    ChildRun run;
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const char* equals = std::strchr(*entry, '=');
        if (equals != nullptr)
            variables[std::string(*entry, static_cast<std::size_t>(equals - *entry))] = equals + 1;
    }
    for (const auto& [name, value] : environment)
        variables[name] = value;
    std::vector<std::string> texts;
    for (const auto& [name, value] : variables)
        texts.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& text : texts)
        envp.push_back(text.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = arguments;
    std::vector<char*> argv;
    for (std::string& argument : args)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int output[2];
    if (pipe(output) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    pid_t pid = -1;
    run.started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    std::string pending;
    char buffer[4096];
    for (ssize_t n; run.started && (n = read(output[0], buffer, sizeof(buffer))) > 0;) {
        const double now = std::chrono::duration<double>(Clock::now() - start).count();
        pending.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
            run.lines.emplace_back(now, pending.substr(0, end));
    }
    close(output[0]);
    if (!run.started)
        return run;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.exitedCleanly = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.peakMemoryMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return run;
}

} // namespace KestrinBench
