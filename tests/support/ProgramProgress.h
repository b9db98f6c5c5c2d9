// Test support: tells a program that is slow from one that is hung, whatever else the machine is doing. A
// program under test is hung when its busiest thread has used up the limit's time on the processor without the
// program getting where the test waits for (it loops), or when for the limit's time none of its processes has
// run at all and it has printed nothing (it waits for something that never comes). A program that a busy
// machine lets run only now and then is neither: it is waited for as long as it keeps running. The busiest
// thread is the measure because no thread can use more processor time than the clock shows: on a quiet
// machine the limit is the clock's, and a busy one only lengthens it. Read from /proc.
#pragma once

#include <chrono>
#include <map>
#include <sys/types.h>

namespace KestrinTest {

class ProgramProgress {
public:
    using Duration = std::chrono::milliseconds;

    // Watches the program of that process id (its process group: the processes it starts) from now on.
    ProgramProgress(pid_t program, Duration limit);

    // The program printed something.
    void NoteOutput();
    // Looks at the program's processor times (at most every few tenths of a second) and judges.
    bool Hung();

private:
    using Clock = std::chrono::steady_clock;
    // Each thread's processor time, by thread id.
    std::map<pid_t, Duration> Threads() const;
    // The processor time of the program's own process, all its threads and the children it collected.
    Duration Process() const;
    // The same summed over every process of the program's group.
    Duration Group() const;
    // True when the program ran since the last look.
    bool Ran();

    pid_t program_;
    Duration limit_;
    std::map<pid_t, Duration> startThreads_;
    Duration busiestThread_{0}; // the most processor time a thread used since the watch began
    Duration lastProcess_;
    Duration lastGroup_{-1};
    Clock::time_point lastProgress_;
    Clock::time_point lastLook_;
};

} // namespace KestrinTest
