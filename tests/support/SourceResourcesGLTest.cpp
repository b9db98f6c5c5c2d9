// SourceResourcesGLTest.
#include "support/SourceResourcesGLTest.h"

namespace KestrinTest {

void SourceResourcesGLTest::SetUp()
{
    GLTestContext::SetUp();
    KestrinEngine::gResourceManager = &resources_;
}

void SourceResourcesGLTest::TearDown()
{
    // savedManager_ was read when the fixture was constructed, before SetUp replaced the pointer.
    KestrinEngine::gResourceManager = savedManager_;
}

} // namespace KestrinTest
