// The whole-program harness judges a run by what the program did, never by the machine's speed: a program that
// a busy machine lets run only now and then is waited for, however long that takes on the clock, while one that
// has stopped for good or runs without ever getting where the test waits is given up on at the limit (the busy
// machine is made by stopping and continuing the program's process group: it runs a tenth of the time). In the
// sanitizer build a leak fails the run.
#include "support/ProgramChecks.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

using KestrinTest::ExpectCleanExit;
using KestrinTest::ProgramResult;
using KestrinTest::ProgramRunner;

namespace {

const char* const Project = KESTRIN_TEST_DATA_DIR "/Project";
// A start-up and three frames need less than this on the processor, in their busiest thread; starved to a
// tenth, they take longer than this on the clock.
constexpr ProgramRunner::Duration StarvedRunLimit = std::chrono::seconds(5);
constexpr ProgramRunner::Duration GiveUpLimit = std::chrono::seconds(1);

// While it lives, the program's process group runs 20 ms in every 200.
class Starver {
public:
    explicit Starver(pid_t program)
        : thread_([this, program] {
            while (!done_) {
                kill(-program, SIGSTOP);
                std::this_thread::sleep_for(std::chrono::milliseconds(180));
                kill(-program, SIGCONT);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        })
    {
    }
    ~Starver()
    {
        done_ = true;
        thread_.join();
    }
    Starver(const Starver&) = delete;
    Starver& operator=(const Starver&) = delete;

private:
    std::atomic<bool> done_{false};
    std::thread thread_;
};

} // namespace

// Starved, the start-up and three frames take longer on the clock than the limit: the run ends by itself all
// the same and is not called hung.
TEST(ProgramRunner, WaitsForAStarvedProgramAsLongAsItRuns)
{
    ProgramRunner runner(Project);
    runner.SetEnvironment("KESTRIN_QUIT_AFTER_FRAMES", "3");
    ASSERT_TRUE(runner.Start({"-windowed"}));
    ProgramResult result;
    {
        Starver starver(runner.Pid());
        result = runner.Wait(StarvedRunLimit);
    }
    ExpectCleanExit(result, runner);
}

TEST(ProgramRunner, GivesUpOnAProgramThatStoppedOrNeverGetsThere)
{
    for (const bool stopped : {true, false}) {
        SCOPED_TRACE(stopped ? "stopped for good" : "running without getting there");
        ProgramRunner runner(Project);
        ASSERT_TRUE(runner.Start({"-windowed"}));
        ASSERT_TRUE(runner.WaitForOutput("===STOP IGNORING ERRORS NOW===\n")) << runner.Output() << runner.Errors();
        if (stopped)
            kill(-runner.Pid(), SIGSTOP);
        EXPECT_FALSE(runner.WaitForOutput("a line the program never prints", GiveUpLimit)) << runner.Output();
        const ProgramResult result = runner.Wait(GiveUpLimit);
        EXPECT_TRUE(result.timedOut);
        EXPECT_EQ(result.signal, SIGKILL);
    }
}

// The leak checker's own crash at exit is told apart from what it and the other sanitizers report.
TEST(ProgramRunner, OnlyACrashOfTheLeakCheckerItselfIsForgiven)
{
    const std::string crash = "Tracer caught signal 11: addr=0x1f38 pc=0x7f414aee80f0 sp=0x7f4138dfdd10\n"
                              "==16609==LeakSanitizer has encountered a fatal error.\n";
    const struct {
        std::string errors;
        bool forgiven;
    } cases[] = {
        {crash, true},
        {"", false},
        {"==1==ERROR: LeakSanitizer: detected memory leaks\n" + crash, false},
        {"==1==ERROR: AddressSanitizer: heap-use-after-free\n" + crash, false},
        {"Engine.cpp:12:3: runtime error: signed integer overflow\n" + crash, false},
        {"==1==ERROR: LeakSanitizer: detected memory leaks\n", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProgramRunner::OnlyTheLeakCheckerCrashed(c.errors), c.forgiven) << c.errors;
}

// A library preloaded into the run leaks 77 bytes as it is loaded: the leak checker reports the allocation at
// the end, the run exits with status 1, and the check every program test makes of its run fails.
TEST(ProgramRunner, ALeakFailsTheRunOfTheSanitizerBuild)
{
#if defined(__SANITIZE_ADDRESS__)
    ProgramRunner runner(Project);
    runner.SetEnvironment("KESTRIN_QUIT_AFTER_FRAMES", "3");
    runner.SetEnvironment("LD_PRELOAD", KESTRIN_PLANTED_LEAK);
    const ProgramResult result = runner.Run({"-windowed"});
    EXPECT_NONFATAL_FAILURE(ExpectCleanExit(result, runner), "result.exitCode");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(runner.Errors().find("ERROR: LeakSanitizer"), std::string::npos) << runner.Errors();
    EXPECT_NE(runner.Errors().find("77 byte(s) leaked in 1 allocation(s)"), std::string::npos) << runner.Errors();
#else
    GTEST_SKIP() << "only the sanitizer build checks for leaks";
#endif
}
