// WindowedEngineTest.
#include "support/WindowedEngineTest.h"

#include "Core/Messages.h"

#include <SDL2/SDL.h>

namespace KestrinTest {

void WindowedEngineTest::SetUpTestSuite()
{
    // SDL counts the starts of a subsystem; this one has no matching quit here, so an engine that
    // gives back its own start does not bring video down.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
}

void WindowedEngineTest::SetUp()
{
    options_.windowed = true;
    engine_ = std::make_unique<KestrinEngine::Engine>(&options_);
    ASSERT_TRUE(engine_->StartedUp());
}

void WindowedEngineTest::TearDown()
{
    // The engine goes first, so messages from its shutdown still reach a sink the test has set.
    engine_.reset();
    KestrinEngine::SetMessageSink({});
}

} // namespace KestrinTest
