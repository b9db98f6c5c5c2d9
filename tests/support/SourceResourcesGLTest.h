// SourceResourcesGLTest: a GLTestContext fixture for drawing tests that load the bundled assets: it runs in
// the source tree (Resources/ below the working directory) with a ResourceManager of its own as the engine's
// gResourceManager, and gives the previous manager back afterwards.
#pragma once

#include "Core/ResourceManager.h"
#include "support/GLTestContext.h"
#include "support/ScopedWorkingDirectory.h"

namespace KestrinTest {

class SourceResourcesGLTest : public GLTestContext {
protected:
    void SetUp() override;
    void TearDown() override;

    ScopedWorkingDirectory inSource_{ScopedWorkingDirectory::SourceRoot()};
    KestrinEngine::ResourceManager resources_{1};
    KestrinEngine::ResourceManager* const savedManager_ = KestrinEngine::gResourceManager;
};

} // namespace KestrinTest
