// Test support: the engine in editor mode with the real editor driver, on the test process's display, in a
// temporary copy of the test project that also holds the editor's font and interface pictures from the
// bundled Resources/. Tests write the project files they need, then Start; message boxes answer at once
// (KESTRIN_HEADLESS) and nothing is mailed. SDL's video stays up for the whole test process.
#pragma once

#include "EditorUI/EditorEngine.h"
#include "Engine.h"
#include "support/ScopedEnvironment.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace KestrinTest {

class EditorSession : public testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Builds the engine with the editor; fails the test when either does not start.
    void Start();
    // Runs one whole frame of the engine (events, the editor's update, drawing).
    void RunFrame() { engine_->RunFrame(); }
    // The project folder "Resources/Config" of the working copy.
    std::filesystem::path ConfigFolder() const { return folder_ / "Resources/Config"; }

    TemporaryFolder folder_;
    ScopedEnvironment environment_;
    KestrinEngine::EngineOptions options_;
    std::unique_ptr<KestrinEngine::Engine> engine_;
    KestrinEngine::EditorEngine* editor_ = nullptr;

private:
    std::filesystem::path previous_;
};

} // namespace KestrinTest
