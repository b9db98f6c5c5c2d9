// ProgramProgress: processor times from /proc/<pid>/stat and /proc/<pid>/task/<tid>/stat.
#include "ProgramProgress.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace KestrinTest {

namespace {

// How often the processor times are read: often enough for any limit a test sets, rarely enough that walking
// /proc on a machine with many processes costs nothing worth noticing.
constexpr ProgramProgress::Duration LookInterval{250};

struct StatFields {
    bool read = false;
    long long group = 0;
    long long ticks = 0; // user and system time, with those of the children it collected
    long long ownTicks = 0; // user and system time alone
};

// The fields of a stat file after the command name, which is in parentheses and may hold anything.
StatFields ReadStat(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::string text;
    std::getline(in, text);
    const std::size_t close = text.rfind(')');
    StatFields fields;
    if (close == std::string::npos)
        return fields;
    std::istringstream rest(text.substr(close + 1));
    // Fields 3 to 17 of proc(5): state, ppid, pgrp, session, tty_nr, tpgid, flags, minflt, cminflt, majflt,
    // cmajflt, utime, stime, cutime, cstime.
    std::string state;
    long long values[14] = {};
    rest >> state;
    for (long long& value : values)
        rest >> value;
    if (!rest)
        return fields;
    fields.read = true;
    fields.group = values[1];
    fields.ownTicks = values[10] + values[11];
    fields.ticks = fields.ownTicks + values[12] + values[13];
    return fields;
}

ProgramProgress::Duration FromTicks(long long ticks)
{
    static const long perSecond = sysconf(_SC_CLK_TCK);
    return ProgramProgress::Duration(ticks * 1000 / perSecond);
}

} // namespace

ProgramProgress::ProgramProgress(pid_t program, Duration limit)
    : program_(program)
    , limit_(limit)
    , startThreads_(Threads())
    , lastProcess_(Process())
    , lastProgress_(Clock::now())
    , lastLook_(lastProgress_)
{
}

void ProgramProgress::NoteOutput()
{
    lastProgress_ = Clock::now();
}

std::map<pid_t, ProgramProgress::Duration> ProgramProgress::Threads() const
{
    std::map<pid_t, Duration> threads;
    if (program_ <= 0)
        return threads;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(program_) + "/task", error)) {
        const StatFields fields = ReadStat(entry.path() / "stat");
        if (fields.read)
            threads[static_cast<pid_t>(std::stol(entry.path().filename().string()))] = FromTicks(fields.ownTicks);
    }
    return threads;
}

ProgramProgress::Duration ProgramProgress::Process() const
{
    return FromTicks(ReadStat("/proc/" + std::to_string(program_) + "/stat").ticks);
}

ProgramProgress::Duration ProgramProgress::Group() const
{
    long long ticks = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || !std::isdigit(static_cast<unsigned char>(name[0])))
            continue;
        const StatFields fields = ReadStat(entry.path() / "stat");
        if (fields.read && fields.group == program_)
            ticks += fields.ticks;
    }
    return FromTicks(ticks);
}

bool ProgramProgress::Ran()
{
    // The program's own process runs nearly always; the whole group is walked only when it did not.
    const Duration process = Process();
    const bool processRan = process > lastProcess_;
    lastProcess_ = process;
    if (processRan) {
        lastGroup_ = Duration(-1);
        return true;
    }
    const Duration group = Group();
    const bool groupRan = lastGroup_ >= Duration(0) && group > lastGroup_;
    lastGroup_ = group;
    return groupRan;
}

bool ProgramProgress::Hung()
{
    const Clock::time_point now = Clock::now();
    if (program_ > 0 && now - lastLook_ >= LookInterval) {
        lastLook_ = now;
        if (Ran())
            lastProgress_ = now;
        for (const auto& [thread, time] : Threads()) {
            const auto started = startThreads_.find(thread);
            const Duration used = time - (started == startThreads_.end() ? Duration(0) : started->second);
            busiestThread_ = std::max(busiestThread_, used);
        }
    }
    return busiestThread_ >= limit_ || now - lastProgress_ >= limit_;
}

} // namespace KestrinTest
