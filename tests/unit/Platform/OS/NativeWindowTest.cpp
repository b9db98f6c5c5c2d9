// Re-parenting SDL windows through X11 (the tests run on an X display): where a child stands inside its parent
// and on the screen, moving it inside the parent, and giving it back to the screen.
#include "Platform/OS/NativeWindow.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace KestrinEngine::Platform;

namespace {

class NativeWindowTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    void SetUp() override
    {
        if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0)
            GTEST_SKIP() << "re-parenting needs the X11 video driver";
        parent_ = SDL_CreateWindow("parent", 100, 80, 400, 300, 0);
        child_ = SDL_CreateWindow("child", 30, 40, 100, 50, 0);
        ASSERT_NE(parent_, nullptr);
        ASSERT_NE(child_, nullptr);
    }
    void TearDown() override
    {
        if (child_)
            SDL_DestroyWindow(child_);
        if (parent_)
            SDL_DestroyWindow(parent_);
    }
    SDL_Window* parent_ = nullptr;
    SDL_Window* child_ = nullptr;
};

} // namespace

TEST_F(NativeWindowTest, AChildKeepsItsNumbersAsItsPlaceInsideTheParent)
{
    EXPECT_FALSE(HasParentWindow(child_));
    ASSERT_TRUE(ReparentWindow(child_, parent_));
    EXPECT_TRUE(HasParentWindow(child_));
    const SDL_Point inParent = PositionInParent(child_);
    EXPECT_EQ(inParent.x, 30);
    EXPECT_EQ(inParent.y, 40);
    const SDL_Rect parent = ScreenRectangle(parent_);
    const SDL_Rect child = ScreenRectangle(child_);
    EXPECT_EQ(child.x, parent.x + 30);
    EXPECT_EQ(child.y, parent.y + 40);
    EXPECT_EQ(child.w, 100);
    EXPECT_EQ(child.h, 50);

    MoveInParent(child_, 7, 9);
    const SDL_Point moved = PositionInParent(child_);
    EXPECT_EQ(moved.x, 7);
    EXPECT_EQ(moved.y, 9);
    EXPECT_EQ(ScreenRectangle(child_).x, parent.x + 7);

    // Given back to the screen where it stands, so it outlives its parent.
    UnparentWindow(child_);
    EXPECT_FALSE(HasParentWindow(child_));
    SDL_DestroyWindow(parent_);
    parent_ = nullptr;
    const SDL_Rect alone = ScreenRectangle(child_);
    EXPECT_EQ(alone.x, parent.x + 7);
    EXPECT_EQ(alone.y, parent.y + 9);
}

TEST_F(NativeWindowTest, ATopLevelWindowAnswersWithSDLsOwnPosition)
{
    const SDL_Point position = PositionInParent(child_);
    EXPECT_EQ(position.x, 30);
    EXPECT_EQ(position.y, 40);
    MoveInParent(child_, 60, 70);
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(child_, &x, &y);
    EXPECT_EQ(x, 60);
    EXPECT_EQ(y, 70);
}
