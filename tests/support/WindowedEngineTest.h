// WindowedEngineTest: the fixture of the tests that run a whole windowed Engine in the test project, which
// holds the engine's start-up files. SDL's video subsystem stays up for the whole test process (engines come
// and go; the display connection and its GL driver are not unloaded and reloaded between them). SetUp
// starts the engine and fails the test when it does not start; TearDown deletes it and takes back the
// message sink a test may have set. Fixtures that add to SetUp call this one first under
// ASSERT_NO_FATAL_FAILURE.
#pragma once

#include "Engine.h"
#include "support/ScopedWorkingDirectory.h"

#include <gtest/gtest.h>

#include <memory>

namespace KestrinTest {

class WindowedEngineTest : public testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    ScopedWorkingDirectory workingDirectory_{KESTRIN_TEST_DATA_DIR "/Project"};
    KestrinEngine::EngineOptions options_;
    std::unique_ptr<KestrinEngine::Engine> engine_;
};

} // namespace KestrinTest
