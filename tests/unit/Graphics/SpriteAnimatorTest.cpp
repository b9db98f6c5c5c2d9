// The sprite animator's steps through a sheet, its timers, its setters, its objects without a sprite or
// without columns, its events and its Lua class.
#include "Graphics/SpriteAnimator.h"
#include "Core/EventListener.h"
#include "Core/Transform.h"
#include "Graphics/Sprite.h"

#include "support/LuaTestState.h"
#include "support/RenderScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace KestrinEngine;

namespace {

// Puts animators into the scene's space and drives them either directly through Step or through
// update events sent to that space. object_ and sprite_ follow the latest MakeAnimated call;
// objects made earlier stay in the space and go on receiving its events unless a test deletes
// them.
class SpriteAnimatorTest : public KestrinTest::RenderScene {
protected:
    // An awakened object with a columns x rows sheet sprite and an animator.
    SpriteAnimator* MakeAnimated(int columns, int rows = 1)
    {
        // The order matters: the animator takes its end frame from the sprite's columns when it is
        // added, so the sprite must exist and have its frames set first.
        object_ = AddObject("Animated");
        sprite_ = object_->AddComponent<Sprite>();
        sprite_->SetFrames(columns, rows);
        SpriteAnimator* animator = object_->AddComponent<SpriteAnimator>();
        object_->SendAwake();
        return animator;
    }

    void Logic(double dt)
    {
        const Events::LogicUpdate update{dt, 1.0, nullptr, nullptr};
        // The event goes to the space, not to the animator, so the animator moves only if it has
        // subscribed to the space's listener.
        Events::SendEvent(space_.get(), update);
    }

    void EditorLogic(double dt)
    {
        const Events::EditorLogicUpdate update{dt, 1.0, nullptr};
        Events::SendEvent(space_.get(), update);
    }

    GameObject* object_ = nullptr;
    Sprite* sprite_ = nullptr;
};

// One row of the stepping table. The length of indices also sets how many steps are made, and
// setUp runs after the animator has taken its range from the sheet.
struct StepCase {
    const char* name;
    int columns;
    std::function<void(SpriteAnimator&)> setUp;
    std::vector<int> indices; // current index after each Step
};

} // namespace

// Forward, reaching the end wraps to the start, so with the range 0 to 4 index 4 is not shown.
// Backward, reaching the start wraps to the end: from 0 the first step gives 4, then 3, 2, 1 and 4
// again. Row 2 of four columns is the range 8 to 11; the index climbs to it from 0, and the step
// from 10 reaches 11 and so gives 8.
TEST_F(SpriteAnimatorTest, StepsThroughTheRange)
{
    const std::vector<StepCase> cases = {
        {"forward on 4 x 1", 4, [](SpriteAnimator&) {}, {1, 2, 3, 0, 1}},
        {"backward on 4 x 1", 4, [](SpriteAnimator& a) { a.SetReverse(true); }, {4, 3, 2, 1, 4, 3}},
        {"row 2 of a 4-column sheet from index 0",
         4,
         [](SpriteAnimator& a) { a.SetAnimateRow(2); },
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 8, 9}},
        {"a one-cell sheet", 1, [](SpriteAnimator&) {}, {0, 0}},
    };
    for (const StepCase& c : cases) {
        // Three rows, because the indices run past the first row: index 4 is column 0 of row 1,
        // and index 10 is column 2 of row 2.
        SpriteAnimator* animator = MakeAnimated(c.columns, 3);
        c.setUp(*animator);
        for (std::size_t i = 0; i < c.indices.size(); ++i) {
            animator->Step();
            const int index = c.indices[i];
            EXPECT_EQ(animator->GetCurrentFrame(), index) << c.name << ", step " << i + 1;
            EXPECT_EQ(sprite_->CurFrameX, index % c.columns) << c.name << ", step " << i + 1;
            EXPECT_EQ(sprite_->CurFrameY, index / c.columns) << c.name << ", step " << i + 1;
        }
    }
}

TEST_F(SpriteAnimatorTest, DefaultsAndRangeSetters)
{
    SpriteAnimator* animator = MakeAnimated(4);
    EXPECT_EQ(animator->GetStartFrame(), 0);
    EXPECT_EQ(animator->GetEndFrame(), 4) << "the end starts at the sheet's columns";
    SpriteAnimator* second = AddObject("Second")->AddComponent<Sprite>()->GetOwner()->AddComponent<SpriteAnimator>();
    EXPECT_EQ(second->GetEndFrame(), 1) << "a new sprite has one column";
    GameObject* wide = AddObject("Wide");
    wide->AddComponent<Sprite>()->SetFrames(6, 1);
    EXPECT_EQ(wide->AddComponent<SpriteAnimator>()->GetEndFrame(), 6);

    // The row's first index is 2 * 4 = 8 and its last, which is returned, is 8 + 3 = 11.
    EXPECT_EQ(animator->SetAnimateRow(2), 11);
    EXPECT_EQ(animator->GetStartFrame(), 8);
    EXPECT_EQ(animator->GetCurrentFrame(), 0) << "the row does not move the index";
    // The setters pull the index only when it lies outside the new bound: 0 is below 5 and rises
    // to it, then 5 is above 3 and drops to it. In the other tests SetEndFrame(4) leaves an index
    // of 0 alone.
    animator->SetStartFrame(5);
    EXPECT_EQ(animator->GetCurrentFrame(), 5);
    animator->SetEndFrame(3);
    EXPECT_EQ(animator->GetCurrentFrame(), 3);
    animator->SetFramerate(10);
    EXPECT_FLOAT_EQ(animator->frameTime_, 0.1f);
    EXPECT_NEAR(animator->GetFramerate(), 10.0f, 1e-4f);
}

// A jump acts like a step from the frame before the target. Frame 3 is reached from 2; frame 5,
// from 4, passes the end at 4 and wraps to the start.
TEST_F(SpriteAnimatorTest, JumpToFrameShowsTheFrameOrWraps)
{
    SpriteAnimator* animator = MakeAnimated(4);
    animator->SetEndFrame(4);
    animator->JumpToFrame(3);
    EXPECT_EQ(animator->GetCurrentFrame(), 3);
    EXPECT_EQ(sprite_->CurFrameX, 3);
    animator->JumpToFrame(5);
    EXPECT_EQ(animator->GetCurrentFrame(), 0);
    EXPECT_EQ(animator->GetTimer(), 0.0f);
}

TEST_F(SpriteAnimatorTest, LogicUpdateStepsOnceWhenMoreThanTheFrameTimeGathered)
{
    struct Case {
        const char* name;
        float frameTime;
        std::vector<double> deltas;
        std::vector<int> indices; // after each update
    };
    // The first two cases use deltas that binary floating point holds exactly, so 0.5 + 0.5 is
    // exactly the frame time and the test tells "more than" from "at least". In the last case 0.25
    // holds two whole frame times of 0.1, yet each update moves one frame.
    const std::vector<Case> cases = {
        {"a step only past one second", 1.0f, {0.5, 0.5, 0.25, 0.5, 1.5}, {0, 0, 1, 1, 2}},
        {"no step at exactly the frame time", 0.5f, {0.25, 0.25, 0.25}, {0, 0, 1}},
        {"one step per update however long", 0.1f, {0.25, 0.25, 0.25}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SpriteAnimator* animator = MakeAnimated(4);
        animator->SetEndFrame(4);
        animator->frameTime_ = c.frameTime;
        for (std::size_t i = 0; i < c.deltas.size(); ++i) {
            Logic(c.deltas[i]);
            EXPECT_EQ(animator->GetCurrentFrame(), c.indices[i]) << c.name << ", update " << i + 1;
        }
        // Removes this case's object, the last one added, so the next case's updates reach only
        // its own animator. Delete only marks the object; DestroyMarked removes it.
        space_->GetChildren().back()->Delete();
        space_->DestroyMarked();
    }
}

TEST_F(SpriteAnimatorTest, ShouldAnimateStopsTheGameButNotTheEditor)
{
    SpriteAnimator* animator = MakeAnimated(4);
    animator->SetEndFrame(4);
    animator->shouldAnimate_ = false;
    Logic(2.0);
    EXPECT_EQ(animator->GetCurrentFrame(), 0);
    EXPECT_EQ(animator->GetTimer(), 0.0f) << "the timer stands still too";
    // The editor's update ignores the flag, and 2.0 exceeds the starting frame time, so one step
    // follows.
    EditorLogic(2.0);
    EXPECT_EQ(animator->GetCurrentFrame(), 1);
}

TEST_F(SpriteAnimatorTest, NoSpriteOrNoColumnsNeverCrashes)
{
    GameObject* bare = AddObject("Bare");
    SpriteAnimator* lonely = bare->AddComponent<SpriteAnimator>();
    bare->SendAwake();
    // Without a sprite there are no columns to work out a row from, and -1 reports that.
    EXPECT_EQ(lonely->SetAnimateRow(3), -1);
    lonely->SetEndFrame(3);
    Logic(2.0);
    lonely->JumpToFrame(2);
    EXPECT_EQ(lonely->GetCurrentFrame(), 2) << "the index moves; there is no cell to write";

    SpriteAnimator* animator = MakeAnimated(4);
    // Written straight to the field after the animator was made. The cell is worked out by
    // dividing the index by the columns, so Step has to leave the sprite alone when they are zero;
    // the index still moves.
    sprite_->framesX = 0;
    animator->SetEndFrame(3);
    sprite_->CurFrameX = 7;
    animator->Step();
    EXPECT_EQ(animator->GetCurrentFrame(), 1);
    EXPECT_EQ(sprite_->CurFrameX, 7) << "a sheet without columns keeps its cell";
}

TEST_F(SpriteAnimatorTest, CopyTakesEveryField)
{
    SpriteAnimator* source = MakeAnimated(4);
    source->SetEndFrame(4);
    source->SetReverse(true);
    source->shouldAnimate_ = false;
    source->frameTime_ = 0.3f;
    // Backward from 0 this wraps to 4, an index that a fresh animator does not have, so finding 4
    // in the copy proves that it was copied.
    source->Step();
    SpriteAnimator* copy = MakeAnimated(4);
    copy->CopyFrom(*source);
    EXPECT_EQ(copy->GetCurrentFrame(), 4);
    EXPECT_EQ(copy->GetEndFrame(), 4);
    EXPECT_TRUE(copy->GetReverse());
    EXPECT_FALSE(copy->shouldAnimate_);
    EXPECT_FLOAT_EQ(copy->frameTime_, 0.3f);
}

// The listeners are components of the space and outlive the animator. The counts of zero hold only
// because this test makes a single animator; the last update must then pass without reaching the
// destroyed one.
TEST_F(SpriteAnimatorTest, DestroyedAnimatorLeavesTheSpacesListeners)
{
    MakeAnimated(4);
    auto* logic = space_->GetComponent<Events::EventListener<Events::LogicUpdate>>();
    auto* editor = space_->GetComponent<Events::EventListener<Events::EditorLogicUpdate>>();
    ASSERT_NE(logic, nullptr);
    ASSERT_NE(editor, nullptr);
    object_->RemoveComponentById(TypeId<SpriteAnimator>::id);
    EXPECT_EQ(logic->SubscriberCount(), 0u);
    EXPECT_EQ(editor->SubscriberCount(), 0u);
    Logic(2.0);
}

TEST_F(SpriteAnimatorTest, AnimatedSheetShowsItsCellsInOrder)
{
    SpriteAnimator* animator = MakeAnimated(4);
    sprite_->SetTexture("DEMO_Sheet4.png");
    object_->GetComponent<Transform>()->SetScale(glm::vec2(8, 8));
    animator->SetEndFrame(4);
    LoadAll();
    std::vector<glm::u8vec4> seen;
    // Each pass reads the pixel before it steps, so the first letter belongs to index 0. An update
    // of 1.1 gives one step, and the fourth step wraps, which brings the first colour back as the
    // fifth letter.
    for (int i = 0; i < 5; ++i) {
        Render();
        seen.push_back(PixelAt(0, 0));
        Logic(1.1);
    }
    // Yellow is tested first because it is high in both red and green and would otherwise be taken
    // for red. A pixel with no strong channel gives '?', so an empty picture fails the comparison.
    const auto dominant = [](const glm::u8vec4& p) {
        if (p.r > 120 && p.g > 120)
            return 'Y';
        return p.r > 120 ? 'R' : p.g > 120 ? 'G' : p.b > 120 ? 'B' : '?';
    };
    std::string order;
    for (const glm::u8vec4& p : seen)
        order += dominant(p);
    EXPECT_EQ(order, "RGBYR");
}

TEST_F(SpriteAnimatorTest, LuaClass)
{
    KestrinTest::LuaTestState lua;
    lua.BindComponentClasses<SpriteAnimator>();
    SpriteAnimator* animator = MakeAnimated(4);
    lua.SetGlobal("a", animator);
    // The order counts: SetAnimateRow(1) comes after StartFrame and EndFrame and replaces 1 and 3
    // with 4 and 7. In Lua it returns nothing, unlike the C++ method. A framerate of 4 is a frame
    // time of 0.25, which is exact, so the script can compare with ==.
    const char* code = "a.Framerate = 4; a.ReverseAnimation = true; a.ShouldAnimate = false;"
                       "a.StartFrame = 1; a.EndFrame = 3; assert(a.Framerate == 4 and a.ReverseAnimation);"
                       "assert(a:SetAnimateRow(1) == nil); a:JumpToFrame(6)";
    ASSERT_EQ(lua.Run(code), "");
    EXPECT_FLOAT_EQ(animator->frameTime_, 0.25f);
    EXPECT_TRUE(animator->GetReverse());
    EXPECT_FALSE(animator->shouldAnimate_);
    EXPECT_EQ(animator->GetStartFrame(), 4);
    EXPECT_EQ(animator->GetEndFrame(), 7);
    EXPECT_EQ(animator->GetCurrentFrame(), 7) << "backward from 5 reaches the start 4 and wraps to the end";
}
