// Test entry point: keeps SDL quiet and headless-friendly for every test binary, and runs the start-up
// registrations as the game's entry point does.
#include "Core/ErrorReport.h"
#include "Game/TypeRegistrations.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// In sanitizer builds: the leak checker's walk of dynamic TLS at exit crashes now and then on records the GL
// driver (Mesa llvmpipe) leaves behind, failing a passing test. The driver's dynamic TLS is not needed as a
// root (its allocations are suppressed in tests/lsan.supp), so the walk leaves it out.
extern "C" __attribute__((used, visibility("default"))) const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}

// Each test is a run of its own: a fault that an earlier test reported is reported again.
class FreshErrorReports : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { KestrinEngine::ErrorReport::ForgetReportedFaults(); }
};

int main(int argc, char** argv)
{
    // Tests never open a real sound device.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // No dialog waits for a click and nothing is opened on the desktop.
    setenv("KESTRIN_HEADLESS", "1", 0);
    // Error reports are never mailed from tests; the mail test switches it on around a fake curl.
    setenv("KESTRIN_MAIL", "off", 0);
    // Log files of the tests go to a private folder, not the user's Documents.
    char logFolder[] = "/tmp/kestrin-test-logs-XXXXXX";
    const bool ownLogFolder = std::getenv("KESTRIN_LOG_DIR") == nullptr && mkdtemp(logFolder) != nullptr;
    if (ownLogFolder)
        setenv("KESTRIN_LOG_DIR", logFolder, 1);
    KestrinEngine::RegisterGameTypes();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshErrorReports);
    const int result = RUN_ALL_TESTS();
    if (ownLogFolder) {
        std::error_code ignored;
        std::filesystem::remove_all(logFolder, ignored);
    }
    return result;
}
