// The game-view tools with real objects, a camera and the input manager: picking, the gizmo, dragging with
// the three tools, snapping, panning, zooming and the undo record of a drag.
#include "EditorUI/Editing/EditorRenderWindowController.h"

#include "Core/Keycodes.h"
#include "Core/Transform.h"
#include "EditorUI/Editing/EditorUndoRedoStack.h"
#include "Graphics/CameraComponent.h"
#include "Graphics/Sprite.h"

#include "support/EditingScene.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace KestrinEngine;
using KestrinTest::EditingScene;
namespace Keycodes = KestrinEngine::Input::Keycodes;

namespace {

// These tests play the part of the driver: they set the mouse and button state, deliver the press
// to HandleMouseDown, and call Update once per frame to let the tools act on it. The order
// matters, since a press on an unselected object only selects it, and a drag needs a second press
// on the object that is then selected. The tools change the object's Transform while the drag runs
// and push a single undo record when it ends. Selection, undo stack and the shown transform rows
// live in host_, which tests also change directly to imitate the rest of the editor.
class RenderWindowTools : public EditingScene {
protected:
    // A left click at (x, y) followed by a frame, as the driver delivers them.
    void ClickAt(float x, float y)
    {
        // The button is still down when this returns, so the caller can go on dragging and must
        // call ReleaseLeft itself.
        MouseAt(x, y);
        PressLeft();
        tools_.HandleMouseDown();
        tools_.Update();
    }
    // Drags the selection from (x0, y0) to (x1, y1) with the left button held, then releases; one frame per
    // step. The press is on the already selected object.
    void DragSelection(glm::vec2 from, glm::vec2 to)
    {
        // The three frames are the grab, the move and the release. The object must have been
        // selected before, otherwise the press here would only select it and nothing would move.
        ClickAt(from.x, from.y);
        MouseAt(to.x, to.y);
        tools_.Update();
        ReleaseLeft();
        tools_.Update();
    }
    // Selects the object by clicking it once (the press that selects does not drag), then lets go.
    void Select(GameObject* object)
    {
        // Clicks the object's centre, so nothing pickable may lie above it there. The ASSERT at
        // the end leaves only this helper, not the test that called it.
        const glm::vec3 at = TransformOf(object).translation_;
        ClickAt(at.x, at.y);
        ReleaseLeft();
        tools_.Update();
        ASSERT_EQ(host_.selected, object);
    }
    // Looked up by name each time instead of being kept, because the controller can replace a
    // deleted gizmo with a new object.
    GameObject* Gizmo() { return space_.FindChild("ToolObject"); }

    EditorRenderWindowController tools_{host_};
};

TEST_F(RenderWindowTools, MakesTheGizmoAndTheMouseMarkerUnsaved)
{
    GameObject* gizmo = Gizmo();
    GameObject* marker = space_.FindChild("MouseDebug");
    ASSERT_NE(gizmo, nullptr);
    ASSERT_NE(marker, nullptr);
    // Neither helper object may be serialized, or saving the level would write the editor's tools
    // into it.
    EXPECT_FALSE(gizmo->GetSerialize());
    EXPECT_FALSE(marker->GetSerialize());
    EXPECT_EQ(gizmo->GetComponent<Sprite>()->textureFileName_, "EditorUI\\EightWayTranslationTool.png");
    EXPECT_EQ(TransformOf(gizmo).translation_.z, 40.0f);
    EXPECT_EQ(TransformOf(gizmo).scale_, glm::vec2(25, 25));
    // The marker exists from the start but is fully transparent.
    EXPECT_EQ(marker->GetComponent<Sprite>()->color.w, 0.0f);
    EXPECT_EQ(TransformOf(marker).scale_, glm::vec2(50, 50));
    EXPECT_EQ(tools_.translationSnap_, 32);
    EXPECT_EQ(tools_.rotationSnap_, 32);
    EXPECT_EQ(tools_.scaleSnap_, 32);
}

TEST_F(RenderWindowTools, PicksTheHighestZAndOnEqualZTheLaterChild)
{
    GameObject* low = AddObject("Low", glm::vec3(0, 0, 1));
    GameObject* high = AddObject("High", glm::vec3(4, 0, 5));
    // Low and High overlap at x = 2, and depth 5 wins over 1 although Low was added first.
    MouseAt(2, 0);
    EXPECT_EQ(tools_.GetObjectFromMousePosition(), high);
    // Tie has High's depth and overlaps it at the mouse, so only the order of the children
    // decides.
    GameObject* tie = AddObject("Tie", glm::vec3(2, 0, 5));
    EXPECT_EQ(tools_.GetObjectFromMousePosition(), tie);
    // Only Low reaches this far left, which shows that the lower object is still pickable where
    // nothing covers it.
    MouseAt(-4, 0);
    EXPECT_EQ(tools_.GetObjectFromMousePosition(), low);
    MouseAt(50, 50);
    EXPECT_EQ(tools_.GetObjectFromMousePosition(), nullptr);
}

TEST_F(RenderWindowTools, NeverPicksLockedNestedOrToolObjects)
{
    // Below has the lowest depth of everything stacked at the origin, so it is found only if the
    // locked object, its child and both tool objects are all passed over.
    GameObject* below = AddObject("Below", glm::vec3(0, 0, 0));
    GameObject* locked = AddObject("Locked", glm::vec3(0, 0, 5));
    locked->SetLocked(true);
    GameObject* nested = locked->AddChild(new GameObject("Nested"));
    TransformOf(nested).translation_ = glm::vec3(0, 0, 9);
    TransformOf(nested).SetScale(glm::vec2(10, 10));
    GameObject* look = AddObject("ToolObjectX", glm::vec3(30, 0, 0));
    // Both tool objects are moved over the origin with the highest depths, where a pick by depth
    // alone would return them.
    TransformOf(Gizmo()).translation_ = glm::vec3(0, 0, 50);
    TransformOf(space_.FindChild("MouseDebug")).translation_ = glm::vec3(0, 0, 60);
    MouseAt(0, 0);
    EXPECT_EQ(tools_.GetObjectFromMousePosition(), below);
    MouseAt(30, 0);
    EXPECT_EQ(tools_.GetObjectFromMousePosition(), look) << "only the exact tool names are skipped";
}

TEST_F(RenderWindowTools, TheMouseOverAnObjectCountsItsEdgesOnlyWhenUnrotated)
{
    GameObject* box = AddObject("Box", glm::vec3(0, 0, 0), glm::vec2(20, 10));
    struct Case {
        float rotation, x, y;
        bool over;
    };
    // The half extents are 10 and 5. Unrotated, the corner (10, 5) still counts. After a quarter
    // turn the long side is vertical, so (0, 9) is inside, (9, 0) is outside, and (0, 10), exactly
    // on the edge, no longer counts. At an eighth of a turn (6, 6) lies about 8.5 along the long
    // axis and is inside, while (6, -6) lies 8.5 along the short one and is outside.
    const Case cases[] = {
        {0.0f, 10.0f, 5.0f, true},      {0.0f, 10.5f, 0.0f, false},       {0.0f, -10.0f, -5.0f, true},
        {1.5707964f, 0.0f, 9.0f, true}, {1.5707964f, 9.0f, 0.0f, false},  {1.5707964f, 0.0f, 10.0f, false},
        {0.7853982f, 6.0f, 6.0f, true}, {0.7853982f, 6.0f, -6.0f, false},
    };
    for (const Case& c : cases) {
        TransformOf(box).rotation_ = c.rotation;
        MouseAt(c.x, c.y);
        EXPECT_EQ(tools_.IsMouseOverObject(box), c.over) << c.rotation << " at " << c.x << ", " << c.y;
    }
    MouseOutside();
    // The rotation is put back to zero, so that the answer depends on the mouse having left the
    // view. A null object is a valid argument and gives false.
    TransformOf(box).rotation_ = 0.0f;
    EXPECT_FALSE(tools_.IsMouseOverObject(box));
    EXPECT_FALSE(tools_.IsMouseOverObject(nullptr));
}

TEST_F(RenderWindowTools, AMirroredObjectIsPickedWhereItIsDrawn)
{
    // A width of -20 covers -10 to 10 just as 20 does. Taking half of it with its sign would swap
    // the left and right bounds, and no point could lie between them.
    GameObject* box = AddObject("Box", glm::vec3(0, 0, 0), glm::vec2(-20, 10));
    MouseAt(8, 3);
    EXPECT_TRUE(tools_.IsMouseOverObject(box));
    // Repeated with a rotation because rotated objects follow a different edge rule, so the sign
    // has to be handled there too.
    TransformOf(box).rotation_ = 0.3f;
    MouseAt(0, 0);
    EXPECT_TRUE(tools_.IsMouseOverObject(box));
}

TEST_F(RenderWindowTools, ThePressThatSelectsNeverDragsTheNextOneDoes)
{
    GameObject* box = AddObject("Box", glm::vec3(0, 0, 0), glm::vec2(40, 40));
    ClickAt(0, 0);
    EXPECT_EQ(host_.selected, box);
    EXPECT_TRUE(host_.objectEditorShown);
    // The button is still held from the selecting press, so this motion would move the box if that
    // press had started a drag.
    MouseAt(30, 0);
    tools_.Update();
    EXPECT_EQ(TransformOf(box).translation_, glm::vec3(0, 0, 0));
    EXPECT_FALSE(tools_.IsDragging());
    ReleaseLeft();
    tools_.Update();
    EXPECT_EQ(host_.undoStack.Size(), 0u);

    // The same gesture on the box, now selected, moves it by the full mouse distance, pushes one
    // record and marks the level as changed.
    DragSelection({0, 0}, {30, 12});
    EXPECT_EQ(TransformOf(box).translation_, glm::vec3(30, 12, 0));
    EXPECT_EQ(host_.undoStack.Size(), 1u);
    EXPECT_TRUE(host_.dirty.count("Level"));
}

TEST_F(RenderWindowTools, APressOnEmptyGroundKeepsTheSelection)
{
    GameObject* box = AddObject("Box", glm::vec3(0, 0, 0));
    Select(box);
    // Nothing lies at (80, 80). The press neither clears the selection nor starts to drag the
    // selected box from a distance.
    ClickAt(80, 80);
    EXPECT_EQ(host_.selected, box);
    EXPECT_FALSE(tools_.IsDragging());
}

TEST_F(RenderWindowTools, TranslationBandsMoveAlongOneWorldAxis)
{
    // A 100 x 100 box: the middle 20 % moves freely, the top and bottom bands vertically, the side bands
    // horizontally, along the world axes even when the box is rotated.
    struct Case {
        float rotation;
        glm::vec2 grab;
        // Where the box ends up. It starts at the origin, so this is also the distance moved.
        glm::vec2 expected;
    };
    const Case cases[] = {
        {0.0f, {5, 5}, {20, 30}}, // middle: both
        {0.0f, {40, 3}, {20, 0}}, // right band: x only
        {0.0f, {-3, -40}, {0, 30}}, // bottom band: y only
        {0.0f, {40, 40}, {0, 30}}, // a corner is in the top band: y only
        {1.5707964f, {40, 3}, {0, 30}}, // rotated a quarter turn, the world right is the box's bottom band
    };
    for (const Case& c : cases) {
        GameObject* box = AddObject("Box", glm::vec3(0, 0, 3), glm::vec2(100, 100));
        TransformOf(box).rotation_ = c.rotation;
        Select(box);
        // The mouse always travels (20, 30), so each expected value is that vector, whole or with
        // the locked axis set to zero.
        DragSelection(c.grab, c.grab + glm::vec2(20, 30));
        EXPECT_NEAR(TransformOf(box).translation_.x, c.expected.x, 1e-3f) << c.grab.x << ", " << c.grab.y;
        EXPECT_NEAR(TransformOf(box).translation_.y, c.expected.y, 1e-3f) << c.grab.x << ", " << c.grab.y;
        EXPECT_EQ(TransformOf(box).translation_.z, 3.0f);
        box->Delete();
        space_.DestroyMarked();
        // The selection would otherwise point to the destroyed box, and the next case needs its
        // own first click to select the new one.
        host_.selected = nullptr;
    }
}

TEST_F(RenderWindowTools, ScalingTheRightBandKeepsTheLeftEdge)
{
    GameObject* box = AddObject("Box", glm::vec3(0, 0, 0), glm::vec2(100, 20));
    Select(box);
    tools_.SetTool(EditorRenderWindowController::EDITOR_TOOL_SCALE);
    // The dragged edge goes to the mouse rather than moving by the mouse's distance: grabbed at 45
    // and released at 80, the right edge ends at 80. With the left edge fixed at -50 the width is
    // 130 and the centre is 15.
    DragSelection({45, 0}, {80, 0});
    EXPECT_EQ(tools_.ScaleZoneX(), EditorRenderWindowController::ZoneRight);
    EXPECT_FLOAT_EQ(TransformOf(box).scale_.x, 130.0f);
    EXPECT_FLOAT_EQ(TransformOf(box).scale_.y, 20.0f);
    EXPECT_FLOAT_EQ(TransformOf(box).translation_.x, 15.0f);
    EXPECT_FLOAT_EQ(TransformOf(box).translation_.y, 0.0f);
}

TEST_F(RenderWindowTools, ScalingACornerMovesTwoEdgesAndKeepsTheOppositeCorner)
{
    GameObject* box = AddObject("Box", glm::vec3(0, 0, 0), glm::vec2(100, 100));
    Select(box);
    tools_.SetTool(EditorRenderWindowController::EDITOR_TOOL_SCALE);
    // From the fixed corner (50, -50) to the mouse at (-70, 80) is 120 wide and 130 high, and the
    // new centre lies halfway, at (-10, 15).
    DragSelection({-45, 45}, {-70, 80}); // top-left corner; the bottom-right corner (50, -50) stays
    EXPECT_FLOAT_EQ(TransformOf(box).scale_.x, 120.0f);
    EXPECT_FLOAT_EQ(TransformOf(box).scale_.y, 130.0f);
    EXPECT_FLOAT_EQ(TransformOf(box).translation_.x, -10.0f);
    EXPECT_FLOAT_EQ(TransformOf(box).translation_.y, 15.0f);
}

TEST_F(RenderWindowTools, ShiftMakesASquareFromACornerAndSideHandlesDoNothing)
{
    GameObject* box = AddObject("Box", glm::vec3(0, 0, 0), glm::vec2(100, 60));
    Select(box);
    tools_.SetTool(EditorRenderWindowController::EDITOR_TOOL_SCALE);
    HoldKey(Keycodes::LeftShift);
    DragSelection({45, 25}, {70, 60}); // top-right corner; the anchor is the bottom-left corner (-50, -30)
    // The square's side is the average of the two distances from the anchor: 120 across and 90 up
    // give 105. The centre is then half a side from the anchor, at (2.5, 22.5).
    const float side = ((70.0f + 50.0f) + (60.0f + 30.0f)) / 2.0f;
    EXPECT_NEAR(TransformOf(box).scale_.x, side, 1e-3f);
    EXPECT_NEAR(TransformOf(box).scale_.y, side, 1e-3f);
    EXPECT_NEAR(TransformOf(box).translation_.x, -50.0f + side / 2.0f, 1e-3f);
    EXPECT_NEAR(TransformOf(box).translation_.y, -30.0f + side / 2.0f, 1e-3f);

    const glm::vec2 before = TransformOf(box).scale_;
    const glm::vec3 centre = TransformOf(box).translation_;
    // The grab at 0.45 of the width is just inside the right edge, which lies at 0.5. Without
    // Shift this drag would widen the box; with it the box must stay exactly as it was.
    DragSelection({centre.x + before.x * 0.45f, centre.y}, {centre.x + before.x, centre.y}); // right band
    EXPECT_EQ(TransformOf(box).scale_, before);
    ReleaseKey(Keycodes::LeftShift);
}

TEST_F(RenderWindowTools, RotationFollowsTheSweptAngleAndWrapsOnlyPastAFullTurn)
{
    GameObject* box = AddObject("Box", glm::vec3(0, 0, 0), glm::vec2(100, 100));
    Select(box);
    tools_.SetTool(EditorRenderWindowController::EDITOR_TOOL_ROTATION);
    EXPECT_EQ(Gizmo()->GetComponent<Sprite>()->textureFileName_, "EditorUI\\RotationTool.png");
    const float quarter = 1.5707964f;
    struct Case {
        float start;
        glm::vec2 from, to;
        float expected;
    };
    // The sweep is added to the start angle, and one full turn is taken off only when the result
    // passes a full turn either way. From 6.0 a quarter turn gives about 7.57, which wraps to
    // 1.29; from -4.0 a clockwise quarter gives about -5.57, which is kept although it is beyond
    // half a turn.
    const Case cases[] = {
        {0.0f, {0, 30}, {-30, 0}, quarter}, // a quarter turn counter-clockwise
        {-4.0f, {-30, 0}, {0, 30}, -4.0f - quarter}, // clockwise, within a full turn: not wrapped
        {6.0f, {0, 30}, {-30, 0}, 6.0f + quarter - 6.28318f},
        {-6.0f, {-30, 0}, {0, 30}, -6.0f - quarter + 6.28318f},
        // Across the angle's branch cut the sweep reads as three quarters the other way; still not wrapped.
        {0.0f, {30, 0}, {0, 30}, -3.0f * quarter},
    };
    for (const Case& c : cases) {
        // The box stays selected between cases, so each drag starts at its first press. The grab
        // points lie 30 from the centre, inside the 100 x 100 box at any angle.
        TransformOf(box).rotation_ = c.start;
        DragSelection(c.from, c.to);
        EXPECT_NEAR(TransformOf(box).rotation_, c.expected, 1e-4f) << c.start;
    }
}

// A drag is grabbed where its press was: the mouse's first motion, which may come in the press's own frame
// before the tools' update, is part of the drag, so a drag out and back ends where it began.
TEST_F(RenderWindowTools, ADragIsGrabbedWhereThePressWas)
{
    struct Case {
        const char* what;
        int tool;
        // The second position is where the mouse already is when the tools first update after the
        // press.
        glm::vec2 press, movedInThePressFrame, to;
        glm::vec3 translation;
        glm::vec2 scale;
        float rotation;
    };
    const float quarter = 1.5707964f;
    // Grabbing at the later position would show in every case. The first would move the box by
    // (10, 10) instead of (30, 10), the second would leave it at -100, the third would find the
    // mouse at (5, 0), in the middle and out of the right band, and the last would turn only an
    // eighth.
    const Case cases[] = {
        {"moved in the press frame", EditorRenderWindowController::EDITOR_TOOL_TRANSLATION, {5, 5}, {25, 5}, {35, 15},
         {30, 10, 0}, {100, 100}, 0.0f},
        {"out and back", EditorRenderWindowController::EDITOR_TOOL_TRANSLATION, {5, 5}, {105, 5}, {5, 5}, {0, 0, 0},
         {100, 100}, 0.0f},
        {"the right band, grabbed in its zone", EditorRenderWindowController::EDITOR_TOOL_SCALE, {45, 0}, {5, 0},
         {80, 0}, {15, 0, 0}, {130, 100}, 0.0f},
        {"a quarter turn from the press", EditorRenderWindowController::EDITOR_TOOL_ROTATION, {0, 30}, {-21, 21},
         {-30, 0}, {0, 0, 0}, {100, 100}, quarter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* box = AddObject("Box", glm::vec3(0, 0, 0), glm::vec2(100, 100));
        Select(box);
        tools_.SetTool(c.tool);
        MouseAt(c.press.x, c.press.y);
        PressLeft();
        tools_.HandleMouseDown();
        // The mouse moves between the press event and the update. HandleMouseDown must therefore
        // remember the press position, since Update no longer sees it.
        MouseAt(c.movedInThePressFrame.x, c.movedInThePressFrame.y);
        tools_.Update();
        MouseAt(c.to.x, c.to.y);
        tools_.Update();
        ReleaseLeft();
        tools_.Update();
        EXPECT_NEAR(TransformOf(box).translation_.x, c.translation.x, 1e-3f);
        EXPECT_NEAR(TransformOf(box).translation_.y, c.translation.y, 1e-3f);
        EXPECT_NEAR(TransformOf(box).scale_.x, c.scale.x, 1e-3f);
        EXPECT_NEAR(TransformOf(box).scale_.y, c.scale.y, 1e-3f);
        EXPECT_NEAR(TransformOf(box).rotation_, c.rotation, 1e-4f);
        box->Delete();
        space_.DestroyMarked();
        host_.selected = nullptr;
    }
}

TEST_F(RenderWindowTools, SnapsToTheNearestMultipleAndTheLowerOnATie)
{
    // On a grid of 32, 47.9 goes down to 32, and -16, halfway between -32 and 0, takes the lower.
    // The width 10 would snap to 0 and is held at the smallest size, 5, while 70 becomes 64. The
    // rotation snaps in degrees, from 100 to 96. The depth is not snapped.
    GameObject* box = AddObject("Box", glm::vec3(47.9f, -16.0f, 7.5f), glm::vec2(10, 70));
    TransformOf(box).rotation_ = 100.0f / 180.0f * EditorRenderWindowController::Pi;
    host_.selected = box;
    tools_.SnapToGrid();
    EXPECT_EQ(TransformOf(box).translation_, glm::vec3(32, -32, 7.5f));
    EXPECT_EQ(TransformOf(box).scale_, glm::vec2(5, 64));
    EXPECT_NEAR(TransformOf(box).rotation_ / EditorRenderWindowController::Pi * 180.0f, 96.0f, 1e-3f);
}

TEST_F(RenderWindowTools, NearestMultiple)
{
    struct Case {
        std::int64_t value, grid, expected;
    };
    // Ties go down for either sign: 16 gives 0, 48 gives 32 and -16 gives -32. A grid of zero or
    // less returns the value unchanged, which also avoids a division by zero. The last case needs
    // 64 bits, as its result is one more than the largest 32-bit integer.
    const Case cases[] = {{47, 32, 32}, {-16, 32, -32}, {16, 32, 0},    {48, 32, 32},
                          {49, 32, 64}, {64, 32, 64},   {-17, 32, -32}, {-15, 32, 0},
                          {7, 1, 7},    {3, 0, 3},      {-3, -5, -3},   {2147483647, 32, 2147483648}};
    for (const Case& c : cases)
        EXPECT_EQ(EditorRenderWindowController::NearestMultiple(c.value, c.grid), c.expected)
            << c.value << " on " << c.grid;
}

TEST_F(RenderWindowTools, ASnapValueOfZeroBecomesOne)
{
    GameObject* box = AddObject("Box", glm::vec3(3.7f, 2.2f, 0), glm::vec2(10.9f, 70));
    host_.selected = box;
    // Zero and negative steps are both replaced by 1, and the correction is written back to the
    // public fields. The rotation step is valid and stays as it is.
    tools_.translationSnap_ = 0;
    tools_.scaleSnap_ = -4;
    tools_.SnapToGrid();
    EXPECT_EQ(tools_.translationSnap_, 1);
    EXPECT_EQ(tools_.scaleSnap_, 1);
    EXPECT_EQ(tools_.rotationSnap_, 32);
    // Even on a grid of one, 3.7 becomes 3 and 10.9 becomes 10: fractions are cut off before
    // snapping, not rounded.
    EXPECT_EQ(TransformOf(box).translation_, glm::vec3(3, 2, 0));
    EXPECT_EQ(TransformOf(box).scale_, glm::vec2(10, 70));
}

TEST_F(RenderWindowTools, SnappingValuesThatAreNotNumbersStaysSane)
{
    // Converting NaN, infinity or 1e30 straight to an integer is undefined in C++, so these values
    // have to be dealt with before they reach the grid arithmetic.
    GameObject* box = AddObject("Box", glm::vec3(NAN, 1e30f, 0), glm::vec2(INFINITY, -INFINITY));
    TransformOf(box).rotation_ = NAN;
    host_.selected = box;
    tools_.SnapToGrid();
    EXPECT_TRUE(std::isfinite(TransformOf(box).translation_.x));
    EXPECT_TRUE(std::isfinite(TransformOf(box).translation_.y));
    EXPECT_TRUE(std::isfinite(TransformOf(box).scale_.x));
    // Minus infinity ends at the smallest size, like any scale that snaps too low.
    EXPECT_EQ(TransformOf(box).scale_.y, 5.0f);
    EXPECT_TRUE(std::isfinite(TransformOf(box).rotation_));
}

TEST_F(RenderWindowTools, TheGizmoIsHiddenWithoutASelectionAndFollowsOne)
{
    tools_.Update();
    EXPECT_EQ(Gizmo()->GetComponent<Sprite>()->color.w, 0.0f);
    GameObject* box = AddObject("Box", glm::vec3(5, 6, 7), glm::vec2(30, 20));
    TransformOf(box).rotation_ = 0.25f;
    host_.selected = box;
    struct Case {
        int tool;
        glm::vec2 scale;
    };
    // For the 30 x 20 box the move gizmo is a 20 x 20 square, the scale gizmo covers the box
    // exactly, and the rotation gizmo is half the box on each side.
    const Case cases[] = {{EditorRenderWindowController::EDITOR_TOOL_TRANSLATION, {20, 20}},
                          {EditorRenderWindowController::EDITOR_TOOL_SCALE, {30, 20}},
                          {EditorRenderWindowController::EDITOR_TOOL_ROTATION, {15, 10}}};
    for (const Case& c : cases) {
        tools_.SetTool(c.tool);
        // The gizmo has to follow the selection even while the mouse is out of the game view.
        MouseOutside();
        tools_.Update();
        EXPECT_EQ(Gizmo()->GetComponent<Sprite>()->color.w, 1.0f);
        // One unit nearer than the box, so 7 becomes 8 and the gizmo is drawn over the object it
        // belongs to.
        EXPECT_EQ(TransformOf(Gizmo()).translation_, glm::vec3(5, 6, 8));
        EXPECT_EQ(TransformOf(Gizmo()).rotation_, 0.25f);
        EXPECT_EQ(TransformOf(Gizmo()).scale_, c.scale) << c.tool;
    }
}

TEST_F(RenderWindowTools, AGizmoDeletedByOtherMeansIsMadeAgain)
{
    // After the sweep any pointer to the old gizmo dangles, so the tools must notice the loss
    // before they next touch it. The replacement has to be unsaved as well.
    Gizmo()->Delete();
    space_.DestroyMarked();
    tools_.Update();
    ASSERT_NE(Gizmo(), nullptr);
    EXPECT_FALSE(Gizmo()->GetSerialize());
}

TEST_F(RenderWindowTools, APanKeepsTheWorldPointUnderTheMouse)
{
    MouseAt(10, 20);
    PressRight();
    tools_.BeginPan();
    tools_.Update();
    EXPECT_TRUE(tools_.IsPanning());
    // Pixel rows count downwards, so minus 25 is up. The camera moves against the mouse by the
    // same amount, to (-40, -25), which leaves world point (10, 20) under the pointer.
    host_.mouse += glm::vec2(40, -25); // 40 right and 25 up, in pixels and world units
    tools_.Update();
    EXPECT_EQ(cameraObject_.GetComponent<Transform>()->translation_, glm::vec3(-40, -25, 15));
    EXPECT_EQ(tools_.MouseWorld(), glm::vec3(10, 20, 15));

    // Outside the game view the pan pauses; the release is seen when the mouse comes back.
    MouseOutside();
    ReleaseRight();
    tools_.Update();
    EXPECT_TRUE(tools_.IsPanning());
    MouseAt(0, 0);
    tools_.Update();
    EXPECT_FALSE(tools_.IsPanning());
}

TEST_F(RenderWindowTools, TheWheelZoomsByItsDirectionWithinBounds)
{
    CameraComponent* camera = cameraObject_.GetComponent<CameraComponent>();
    struct Case {
        int step;
        float expected;
    };
    // Each step in or out is a tenth, whatever the step's size; a zero step does nothing.
    const Case cases[] = {{1, 0.9f}, {3, 0.81f}, {0, 0.81f}, {-1, 0.891f}, {-7, 0.9801f}};
    for (const Case& c : cases) {
        tools_.ZoomView(c.step);
        EXPECT_NEAR(camera->viewportSize_.y, c.expected * ViewHalfExtent, 1e-3f) << c.step;
        EXPECT_EQ(camera->viewportSize_.x, camera->viewportSize_.y);
    }
    // Far more steps than needed, so the size must stop exactly at each bound instead of closing
    // in on zero or growing without end.
    for (int i = 0; i < 500; ++i)
        tools_.ZoomView(1);
    EXPECT_FLOAT_EQ(camera->viewportSize_.y, EditorRenderWindowController::SmallestViewHalfExtent);
    for (int i = 0; i < 500; ++i)
        tools_.ZoomView(-1);
    EXPECT_FLOAT_EQ(camera->viewportSize_.y, EditorRenderWindowController::LargestViewHalfExtent);
    // A view of zero size is left alone; it is not raised to the smallest extent.
    camera->viewportSize_ = glm::vec2(0, 0);
    tools_.ZoomView(-1);
    EXPECT_EQ(camera->viewportSize_, glm::vec2(0, 0));
}

TEST_F(RenderWindowTools, ADragIsUndoneInOneStepAndRedone)
{
    GameObject* box = AddObject("Box", glm::vec3(0, 0, 0), glm::vec2(40, 40));
    Select(box);
    ClickAt(0, 0);
    // Five separate moves in one press, so a record pushed per frame would show as a stack of
    // five.
    for (int step = 1; step <= 5; ++step) {
        MouseAt(step * 4.0f, 0);
        tools_.Update();
    }
    ReleaseLeft();
    tools_.Update();
    EXPECT_EQ(TransformOf(box).translation_.x, 20.0f);
    ASSERT_EQ(host_.undoStack.Size(), 1u);
    EXPECT_EQ(host_.undoStack.At(0).Kind(), EditorUndoRedoStack::EditKind);

    // A single undo goes back to the start at 0, not to the previous frame's 16. Undoing an edit
    // changes the object in place, so the box pointer stays usable, unlike after undoing a
    // creation.
    host_.undoStack.Undo();
    EXPECT_EQ(TransformOf(box).translation_.x, 0.0f);
    host_.undoStack.Redo();
    EXPECT_EQ(TransformOf(box).translation_.x, 20.0f);
}

// A press on the selection and a release without a move, with each tool, leaves the undo stack as it was:
// Ctrl+Z then undoes the edit before it, not a record of nothing.
TEST_F(RenderWindowTools, APressAndReleaseThatChangeNothingPushNoRecord)
{
    GameObject* box = AddObject("Box", glm::vec3(0, 0, 0), glm::vec2(40, 40));
    Select(box);
    for (int tool :
         {EditorRenderWindowController::EDITOR_TOOL_TRANSLATION, EditorRenderWindowController::EDITOR_TOOL_SCALE,
          EditorRenderWindowController::EDITOR_TOOL_ROTATION}) {
        SCOPED_TRACE(tool);
        tools_.SetTool(tool);
        // Press and release at the same point still run all three frames of a drag, so the end of
        // the drag has to compare the object with its start before pushing.
        DragSelection({5, 5}, {5, 5});
        EXPECT_EQ(host_.undoStack.Size(), 0u);
    }
    tools_.SetTool(EditorRenderWindowController::EDITOR_TOOL_TRANSLATION);
    // A real move afterwards does push, which shows the empty stack above was not caused by a drag
    // that never began.
    DragSelection({0, 0}, {10, 0});
    EXPECT_EQ(host_.undoStack.Size(), 1u);
}

TEST_F(RenderWindowTools, AReleaseOutsideTheViewEndsTheDragWhenTheMouseComesBack)
{
    GameObject* box = AddObject("Box", glm::vec3(0, 0, 0), glm::vec2(40, 40));
    Select(box);
    ClickAt(0, 0);
    MouseAt(10, 0);
    tools_.Update();
    MouseOutside();
    // Only the button state changes here; HandleMouseUp is not called. With the mouse outside the
    // view, Update does not yet look at the button, so the drag stays open.
    ReleaseLeft();
    tools_.Update();
    EXPECT_TRUE(tools_.IsDragging());
    EXPECT_EQ(host_.undoStack.Size(), 0u);
    // The frame that sees the release must end the drag without applying the new position: the box
    // stays at 10 although the mouse is now at 60.
    MouseAt(60, 60);
    tools_.Update();
    EXPECT_FALSE(tools_.IsDragging());
    EXPECT_EQ(TransformOf(box).translation_.x, 10.0f);
    EXPECT_EQ(host_.undoStack.Size(), 1u);
}

// The driver reports every release, wherever the pointer is (over the properties window, say): it ends the drag
// or the pan there, and a later press outside the game view that moves into it resumes neither.
TEST_F(RenderWindowTools, AReleaseAnywhereEndsTheDragOrPanAndALaterPressResumesNothing)
{
    struct Case {
        const char* name;
        bool pan;
        bool releaseInView;
    };
    const Case cases[] = {
        {"drag released in the view", false, true},
        {"drag released over another window", false, false},
        {"pan released over another window", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& camera = *cameraObject_.GetComponent<Transform>();
        // Camera, stack and selection carry over between cases, and the pan case moves the camera,
        // so each case starts by resetting them.
        camera.translation_ = glm::vec3(0, 0, 15);
        host_.undoStack.Clear();
        host_.selected = nullptr;
        GameObject* box = AddObject("Box", glm::vec3(0, 0, 0), glm::vec2(40, 40));
        // The button number that HandleMouseUp expects: 1 for the left button, 3 for the right.
        const int button = c.pan ? 3 : 1;
        if (c.pan) {
            MouseAt(0, 0);
            PressRight();
            tools_.BeginPan();
            tools_.Update();
            host_.mouse += glm::vec2(10, 0);
            tools_.Update();
            ASSERT_EQ(camera.translation_.x, -10.0f);
        } else {
            Select(box);
            ClickAt(0, 0);
            MouseAt(10, 0);
            tools_.Update();
            ASSERT_EQ(TransformOf(box).translation_.x, 10.0f);
        }
        const glm::vec3 cameraAtRelease = camera.translation_;
        if (!c.releaseInView)
            MouseOutside();
        c.pan ? ReleaseRight() : ReleaseLeft();
        tools_.HandleMouseUp(button);
        tools_.Update();
        EXPECT_FALSE(tools_.IsDragging());
        EXPECT_FALSE(tools_.IsPanning());
        // Panning moves only the camera and is not an edit, so it leaves no record.
        EXPECT_EQ(host_.undoStack.Size(), c.pan ? 0u : 1u) << "the drag's edit is pushed at its release";

        // Pressed again over the other window, then into the game view with the button held.
        MouseOutside();
        if (c.pan) {
            PressRight();
        } else {
            PressLeft();
            // This press happens outside the view while the box is still selected, which is the
            // situation in which a drag left open would carry on.
            tools_.HandleMouseDown();
        }
        tools_.Update();
        host_.mouse = glm::vec2(200, 60);
        tools_.Update();
        // Two frames, because a resumed drag or pan might use the first only to take its grab
        // point and show its motion in the second.
        tools_.Update();
        EXPECT_FALSE(tools_.IsDragging());
        EXPECT_FALSE(tools_.IsPanning());
        EXPECT_EQ(TransformOf(box).translation_.x, c.pan ? 0.0f : 10.0f);
        EXPECT_EQ(camera.translation_, cameraAtRelease);
        c.pan ? ReleaseRight() : ReleaseLeft();
        tools_.HandleMouseUp(button);
        tools_.Update();
        EXPECT_EQ(host_.undoStack.Size(), c.pan ? 0u : 1u) << "no record for the press that resumed nothing";
        box->Delete();
        space_.DestroyMarked();
    }
}

TEST_F(RenderWindowTools, ADragWhoseSelectionChangedPushesNothing)
{
    GameObject* box = AddObject("Box", glm::vec3(0, 0, 0), glm::vec2(40, 40));
    GameObject* other = AddObject("Other", glm::vec3(70, 70, 0));
    Select(box);
    ClickAt(0, 0);
    // The selection changes while the box is being dragged. A record pushed at the release would
    // pair the box's starting state with the other object.
    host_.selected = other;
    ReleaseLeft();
    tools_.Update();
    EXPECT_EQ(host_.undoStack.Size(), 0u);
    // Starting without a selection, the click on Other only selects it, so its release has nothing
    // to record either.
    host_.selected = nullptr;
    ClickAt(70, 70);
    ReleaseLeft();
    tools_.Update();
    EXPECT_EQ(host_.undoStack.Size(), 0u);
}

TEST_F(RenderWindowTools, TheTransformRowsFollowTheDragOnlyOnTheObjectEditor)
{
    GameObject* box = AddObject("Box", glm::vec3(0, 0, 0), glm::vec2(40, 40));
    // A quarter turn in radians, so the rotation row can show that it is given in degrees.
    TransformOf(box).rotation_ = EditorRenderWindowController::Pi / 2.0f;
    Select(box);
    // Has to come after Select, because the selecting click itself switches the object editor on.
    host_.objectEditorShown = false;
    DragSelection({0, 0}, {10, 0});
    EXPECT_EQ(host_.rows.translation, glm::vec3(0.0f));

    host_.objectEditorShown = true;
    // The box now lies at (10, 0), so this grabs its centre, where it moves freely on both axes.
    DragSelection({10, 0}, {20, 5});
    EXPECT_EQ(host_.rows.translation, glm::vec3(20, 5, 0));
    EXPECT_EQ(host_.rows.scale, glm::vec2(40, 40));
    EXPECT_NEAR(host_.rows.rotationDegrees, 90.0f, 1e-4f);
    // Filling the rows must not put the keyboard focus into one of their text fields.
    EXPECT_FALSE(host_.textFocused);
}

} // namespace
