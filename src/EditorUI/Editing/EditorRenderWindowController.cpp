// The game-view tools: picking, the gizmo, dragging, panning, zooming and snapping.
#include "EditorUI/Editing/EditorRenderWindowController.h"

#include "Core/GameObject.h"
#include "Core/InputManager.h"
#include "Core/Keycodes.h"
#include "Core/Transform.h"
#include "EditorUI/Editing/DroppedFileObjects.h"
#include "EditorUI/Editing/EditingHost.h"
#include "EditorUI/Editing/EditorUndoRedoStack.h"
#include "EditorUI/Widgets/EditorColours.h"
#include "EditorUI/Widgets/ResourceImport.h"
#include "Graphics/CameraComponent.h"
#include "Graphics/ParticleSystem.h"
#include "Graphics/Sprite.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace KestrinEngine {

namespace {

const char* const ToolObjectName = "ToolObject";
const char* const MouseDebugName = "MouseDebug";
const char* const TranslationToolTexture = "EditorUI\\EightWayTranslationTool.png";
const char* const ScaleToolTexture = "EditorUI\\ScaleTool.png";
const char* const RotationToolTexture = "EditorUI\\RotationTool.png";
// Rotations wrap by this much, not by 2 pi to full precision.
constexpr float FullTurn = 6.28318f;

// The placement of an object as the tools see it: its centre, its local axes and its size.
struct Frame {
    // Members are initialised in the order they are declared below, not in the order of this list.
    // The axes read rotation, and the half extents read scale and the axes, so the fields they
    // read must stay declared before them.
    explicit Frame(const Transform& transform)
        : centre(transform.translation_.x, transform.translation_.y)
        , rotation(transform.rotation_)
        , scale(transform.scale_)
        , u(std::cos(rotation), std::sin(rotation))
        , v(-std::sin(rotation), std::cos(rotation))
        , halfX(u * (std::abs(scale.x) * 0.5f))
        , halfY(v * (std::abs(scale.y) * 0.5f))
    {
    }
    // The point along the object's own axes: x along u, y along v.
    glm::vec2 Local(const glm::vec2& point) const
    {
        // u and v are perpendicular unit vectors, so the two dot products undo the rotation. With
        // a quarter turn u is about (0, 1), and a point 10 above the centre comes out as about
        // (10, 0).
        const glm::vec2 offset = point - centre;
        return {glm::dot(offset, u), glm::dot(offset, v)};
    }

    glm::vec2 centre;
    float rotation;
    glm::vec2 scale;
    glm::vec2 u;
    glm::vec2 v;
    // Half extents along u and v, pointing to the positive sides whatever the scale's sign.
    glm::vec2 halfX;
    glm::vec2 halfY;
};

// The gizmo's picture for a tool; null for a number that names no tool.
const char* ToolTexture(int tool)
{
    switch (tool) {
    case EditorRenderWindowController::EDITOR_TOOL_TRANSLATION: return TranslationToolTexture;
    case EditorRenderWindowController::EDITOR_TOOL_SCALE: return ScaleToolTexture;
    case EditorRenderWindowController::EDITOR_TOOL_ROTATION: return RotationToolTexture;
    default: return nullptr;
    }
}

bool IsToolObject(const GameObject& object)
{
    // The match is by name and not by id, so an object of the level that bears either name is
    // passed over by the picking as well.
    return object.GetName() == ToolObjectName || object.GetName() == MouseDebugName;
}

// A float truncated toward zero, within the range the snapping works in; not-a-number gives 0.
std::int64_t Truncated(float value)
{
    // std::clamp would hand not-a-number through, and converting that to an integer is undefined.
    if (std::isnan(value))
        return 0;
    // Clamping comes before the conversion, which is undefined for a value the integer type can't
    // hold. It also keeps infinities finite and leaves NearestMultiple ample room to add a grid
    // step without overflow.
    constexpr float limit = 2147483520.0f; // the largest float below 2^31
    return static_cast<std::int64_t>(std::clamp(value, -limit, limit));
}

} // namespace

EditorRenderWindowController::EditorRenderWindowController(EditingHost& host) : host_(host)
{
    // The id is kept rather than the pointer, because the gizmo may be destroyed between calls;
    // ToolObject looks it up afresh each time.
    toolObjectId_ = MakeToolObject(ToolObjectName, TranslationToolTexture, 40.0f, 25.0f)->GetID();
    // The mouse marker is made hidden and never touched again.
    MakeToolObject(MouseDebugName, RotationToolTexture, 60.0f, 50.0f)->GetComponent<Sprite>()->color.w = 0.0f;
}

EditorRenderWindowController::~EditorRenderWindowController() = default;

GameObject* EditorRenderWindowController::MakeToolObject(const char* name, const char* texture, float z, float size)
{
    auto* object = new GameObject(name);
    host_.LevelSpace()->AddChild(object);
    Sprite* sprite = object->AddComponent<Sprite>();
    sprite->SetTexture(texture);
    Transform* transform = object->GetComponent<Transform>();
    transform->translation_.z = z;
    transform->SetScale(glm::vec2(size, size));
    transform->InvalidateMatrix();
    if (Graphics::Shader* minimal = host_.MinimalShader())
        sprite->SetShaderResource(minimal);
    object->SetSerialize(false);
    object->SendAwake();
    return object;
}

GameObject* EditorRenderWindowController::ToolObject()
{
    GameObject* space = host_.LevelSpace();
    // A gizmo marked for destruction counts as gone already, so no caller changes an object that
    // is about to disappear.
    if (GameObject* found = space->FindChildByID(toolObjectId_); found && !found->IsMarkedForDestruction())
        return found;
    // Something deleted the gizmo (a script, a level switch that did not spare it): make it again.
    const char* texture = ToolTexture(tool_);
    // The new gizmo starts at the default place, depth and size; it fits the selection only after
    // the next UpdateToolObject. A tool number without a picture falls back to the translation
    // picture.
    GameObject* made = MakeToolObject(ToolObjectName, texture ? texture : TranslationToolTexture, 40.0f, 25.0f);
    toolObjectId_ = made->GetID();
    return made;
}

void EditorRenderWindowController::SetTool(int tool)
{
    // The number is stored first: ToolObject reads it for the picture if it has to make the gizmo
    // again, and UpdateToolObject reads it for the size. An unknown number is stored too, but
    // leaves the picture as it was.
    tool_ = tool;
    if (const char* texture = ToolTexture(tool))
        ToolObject()->AddComponent<Sprite>()->SetTexture(texture);
    UpdateToolObject();
}

void EditorRenderWindowController::UpdateToolObject()
{
    GameObject* selected = host_.SelectedObject();
    const Transform* source = selected ? selected->GetComponent<Transform>() : nullptr;
    if (!source)
        return;
    Transform* gizmo = ToolObject()->GetComponent<Transform>();
    // One unit more in z puts the gizmo above the selection, in the direction that
    // GetObjectFromMousePosition counts as nearer.
    gizmo->translation_ = source->translation_ + glm::vec3(0.0f, 0.0f, 1.0f);
    gizmo->rotation_ = source->rotation_;
    const glm::vec2 size = source->scale_;
    switch (tool_) {
    case EDITOR_TOOL_TRANSLATION: {
        // The smaller side keeps the translation picture square and within the object: a selection
        // of 200 x 50 gets a gizmo of 50 x 50.
        const float side = std::min(size.x, size.y);
        gizmo->SetScale(glm::vec2(side, side));
        break;
    }
    case EDITOR_TOOL_SCALE: gizmo->SetScale(size); break;
    case EDITOR_TOOL_ROTATION: gizmo->SetScale(size * 0.5f); break;
    default: break;
    }
    gizmo->InvalidateMatrix();
}

glm::vec3 EditorRenderWindowController::MouseWorldAtCamera(const glm::vec3& camera)
{
    // The pixel becomes a fraction of the view, then an offset from its centre. With a view of 800
    // x 600, half extents of (400, 300) and the camera at the origin, pixel (600, 150) gives
    // fractions 0.75 and 0.25 and the world point (200, 150). The y term is subtracted because
    // pixels count downwards and the world upwards.
    const glm::vec2 pixel = host_.GameViewMouse();
    const glm::ivec2 view = host_.GameViewSize();
    const CameraComponent* lens = host_.Camera();
    // viewportSize_ holds half extents, hence the factor 2 below. Without a camera component a
    // half extent of 1 stands in.
    const glm::vec2 half = lens ? lens->viewportSize_ : glm::vec2(1.0f);
    // A view with no width or height would divide by zero, so the mouse then counts as being at
    // the centre.
    const float u = view.x > 0 ? pixel.x / static_cast<float>(view.x) : 0.5f;
    const float v = view.y > 0 ? pixel.y / static_cast<float>(view.y) : 0.5f;
    return {(u - 0.5f) * 2.0f * half.x + camera.x, camera.y - (v - 0.5f) * 2.0f * half.y, camera.z};
}

glm::vec3 EditorRenderWindowController::MouseWorld()
{
    const Transform* camera = host_.CameraObject()->GetComponent<Transform>();
    return MouseWorldAtCamera(camera ? camera->translation_ : glm::vec3(0.0f));
}

bool EditorRenderWindowController::IsMouseInGameView()
{
    const glm::vec2 pixel = host_.GameViewMouse();
    const glm::ivec2 view = host_.GameViewSize();
    return pixel.x >= 0.0f && pixel.y >= 0.0f && pixel.x <= static_cast<float>(view.x) &&
           pixel.y <= static_cast<float>(view.y);
}

bool EditorRenderWindowController::IsMouseOverObject(const GameObject* object)
{
    // The game view is tested first: the world position is computed for a mouse outside it too,
    // and would otherwise hit objects beyond the visible edge.
    if (!object || !IsMouseInGameView())
        return false;
    const Transform* transform = object->GetComponent<Transform>();
    if (!transform)
        return false;
    const glm::vec3 mouse = MouseWorld();
    const Frame frame(*transform);
    const glm::vec2 halfSize = glm::abs(frame.scale) * 0.5f;
    // An unrotated object includes its edges and a rotated one does not. At width 50, a point
    // exactly 25 from the centre along x can hit only the unrotated object. The absolute scale
    // lets mirrored objects with a negative scale be hit as well.
    if (frame.rotation == 0.0f) {
        const glm::vec2 offset = glm::vec2(mouse) - frame.centre;
        return std::abs(offset.x) <= halfSize.x && std::abs(offset.y) <= halfSize.y;
    }
    const glm::vec2 local = frame.Local(mouse);
    return std::abs(local.x) < halfSize.x && std::abs(local.y) < halfSize.y;
}

GameObject* EditorRenderWindowController::GetObjectFromMousePosition()
{
    GameObject* best = nullptr;
    float bestZ = 0.0f;
    for (GameObject* child : host_.LevelSpace()->GetChildren()) {
        if (IsToolObject(*child) || child->GetLocked() || child->IsMarkedForDestruction())
            continue;
        if (!IsMouseOverObject(child))
            continue;
        // The Transform needs no null check here, because IsMouseOverObject is false for an object
        // without one.
        const float z = child->GetComponent<Transform>()->translation_.z;
        if (!best || z >= bestZ) {
            best = child;
            bestZ = z;
        }
    }
    return best;
}

void EditorRenderWindowController::HandleMouseDown()
{
    GameObject* picked = GetObjectFromMousePosition();
    // Pressing on the object already selected skips this block, so justSelected_ stays false and
    // the press can begin a drag.
    if (picked && picked != host_.SelectedObject()) {
        host_.ShowObjectEditorTab();
        host_.SelectObject(picked);
        host_.ClearTextFocus();
        justSelected_ = true;
    }
    // The selection is read again, since it may just have changed. The test is on the selection
    // and not on the picked object, so a selected object that is locked, which the picking skips,
    // can still be grabbed.
    GameObject* selected = host_.SelectedObject();
    if (selected && IsMouseOverObject(selected)) {
        pressStarted_ = true;
        // The drag starts where the press was: a motion that came with it in the same frame is the drag's.
        pressPoint_ = MouseWorld();
    }
}

void EditorRenderWindowController::HandleMouseUp(int button)
{
    constexpr int LeftButton = 1;
    constexpr int RightButton = 3;
    // The drag ends here even when the mouse is outside the game view, where Update returns before
    // it looks at the buttons.
    if (button == LeftButton && toolDragging_)
        FinishDrag(host_.SelectedObject());
    if (button == RightButton) {
        // Both flags are cleared: a right press and release between two updates leaves only the
        // request set, and the next Update would otherwise start a pan from it.
        panning_ = false;
        panRequested_ = false;
    }
}

void EditorRenderWindowController::BeginPan()
{
    panRequested_ = true;
    // The mouse and the camera are recorded together, before the view moves. Update measures the
    // whole pan from this pair, so neither may change while the pan lasts.
    panStartMouse_ = MouseWorld();
    const Transform* camera = host_.CameraObject()->GetComponent<Transform>();
    panStartCamera_ = camera ? camera->translation_ : glm::vec3(0.0f);
}

void EditorRenderWindowController::ZoomView(int wheelY)
{
    CameraComponent* camera = host_.Camera();
    if (!camera || wheelY == 0)
        return;
    const glm::vec2 size = camera->viewportSize_;
    const float smaller = std::min(size.x, size.y);
    const float larger = std::max(size.x, size.y);
    // Written as a negation so that not-a-number is turned away along with zero and negative
    // sizes; the divisions below need a positive size.
    if (!(smaller > 0.0f) || !std::isfinite(larger))
        return;
    // Only the direction of the step counts: a fast wheel reporting 3 steps at once must not flip the view.
    float factor = wheelY > 0 ? 0.9f : 1.1f;
    // The limits are turned into limits on the factor, so both extents are multiplied by the same
    // number and the aspect ratio holds. With half extents of 2 x 1.05 the lowest factor is about
    // 0.952, so a step in stops at a height of 1 instead of 0.945.
    const float lowest = SmallestViewHalfExtent / smaller;
    const float highest = LargestViewHalfExtent / larger;
    // A very long and narrow view can't meet both limits at once. std::clamp needs its lower bound
    // not above its upper one, so the view is then left as it is.
    if (lowest > highest)
        return;
    // A view that is already outside the limits is brought back by a step either way: a smaller
    // half extent of 0.5 makes the lowest factor 2, even when zooming in.
    factor = std::clamp(factor, lowest, highest);
    camera->viewportSize_ = size * factor;
}

void EditorRenderWindowController::ComputeZones(const GameObject& selected, const glm::vec3& point, float fraction,
                                                int& zoneX, int& zoneY)
{
    const Frame frame(*selected.GetComponent<Transform>());
    const glm::vec2 local = frame.Local(point);
    // The fraction is of the full size but is measured from the centre, where the edge lies at
    // 0.5. For a width of 100, 0.3 makes everything within 30 of the centre the middle and leaves
    // 20 at each side; 0.1 makes the middle only 10 to either side.
    const glm::vec2 band = glm::abs(frame.scale) * fraction;
    zoneX = local.x < -band.x ? ZoneLeft : local.x > band.x ? ZoneRight : ZoneMiddle;
    zoneY = local.y > band.y ? ZoneTop : local.y < -band.y ? ZoneBottom : ZoneMiddle;
}

void EditorRenderWindowController::GrabStart(GameObject& selected)
{
    const Transform* transform = selected.GetComponent<Transform>();
    // The press point is used instead of the current mouse, so movement between the press and this
    // update counts as part of the drag.
    const glm::vec3 mouse = pressPoint_;
    startRotation_ = transform->rotation_;
    startTranslation_ = transform->translation_;
    toolDragging_ = true;
    grabPoint_ = glm::vec3(mouse.x, mouse.y, transform->translation_.z);
    // This is the direction from the mouse to the centre, computed just as in RotationDrag; only
    // the difference of the two angles matters, so both must keep the same order of operands.
    startAngle_ = static_cast<float>(std::atan2(static_cast<double>(transform->translation_.y) - mouse.y,
                                                static_cast<double>(transform->translation_.x) - mouse.x));
    // The zones are fixed once for the whole drag. Computed anew each frame, they would change as
    // the object moves or grows under the mouse, and the drag would switch handles halfway.
    ComputeZones(selected, mouse, 0.3f, scaleZoneX_, scaleZoneY_);
    ComputeZones(selected, mouse, 0.1f, moveZoneX_, moveZoneY_);
}

void EditorRenderWindowController::TranslateDrag(GameObject& selected)
{
    Transform* transform = selected.GetComponent<Transform>();
    const glm::vec3 mouse = MouseWorld();
    // The movement is measured from the grab and added to the starting translation, not to the
    // current one, so rounding does not build up over the frames.
    const glm::vec2 moved = glm::vec2(mouse) - glm::vec2(grabPoint_);
    glm::vec3 translation = startTranslation_;
    // The vertical bands are tested first, so a corner moves the object up and down only. On a 100
    // x 100 object a grab at (30, 30) from the centre changes y alone; only the inner 20 x 20
    // moves freely. The movement follows the world axes even if the object is rotated.
    if (moveZoneY_ == ZoneTop || moveZoneY_ == ZoneBottom) {
        translation.y += moved.y;
    } else if (moveZoneX_ == ZoneLeft || moveZoneX_ == ZoneRight) {
        translation.x += moved.x;
    } else {
        translation.x += moved.x;
        translation.y += moved.y;
        // grabPoint_.z is the depth at the grab, so this sum keeps a depth that was changed during
        // the drag. The two branches above write the starting depth back.
        translation.z += transform->translation_.z - grabPoint_.z;
    }
    transform->translation_ = translation;
    transform->InvalidateMatrix();
}

void EditorRenderWindowController::ScaleDrag(GameObject& selected)
{
    Transform* transform = selected.GetComponent<Transform>();
    // The frame is read from the object as the previous update left it. That works because the
    // fixed edge is in the same place in each frame, so the anchor found from it does not wander.
    const Frame frame(*transform);
    const glm::vec2 mouse(MouseWorld());
    glm::vec2 size = frame.scale;
    glm::vec2 centre = frame.centre;
    // The edge opposite the dragged band stays where it is; the dragged edge follows the mouse.
    if (scaleZoneX_ == ZoneLeft || scaleZoneX_ == ZoneRight) {
        // The sign points from the centre to the edge that stays: dragging the left band anchors
        // the right edge.
        const float side = scaleZoneX_ == ZoneLeft ? 1.0f : -1.0f;
        const glm::vec2 anchor = frame.centre + side * frame.halfX;
        // The new width is the distance from the anchor to the mouse along the object's own x
        // axis. The absolute value keeps it from going negative when the mouse crosses the anchor;
        // the object then still lies on its old side of the anchor.
        size.x = std::abs(glm::dot(anchor - mouse, frame.u));
        // The new centre lies half the new width from the anchor. For a width of 100 centred at 0,
        // dragging the left edge to -80 gives anchor 50, width 130 and centre -15, so the right
        // edge is still at 50.
        centre += anchor - frame.centre - side * (size.x * 0.5f) * frame.u;
    }
    // This is a second test and not an else, so a corner changes both sizes. Both steps work from
    // the unchanged frame and add their shifts to the centre, which are along perpendicular axes
    // and do not disturb each other.
    if (scaleZoneY_ == ZoneTop || scaleZoneY_ == ZoneBottom) {
        const float side = scaleZoneY_ == ZoneTop ? -1.0f : 1.0f;
        const glm::vec2 anchor = frame.centre + side * frame.halfY;
        size.y = std::abs(glm::dot(anchor - mouse, frame.v));
        centre += anchor - frame.centre - side * (size.y * 0.5f) * frame.v;
    }
    transform->SetScale(size);
    transform->translation_.x = centre.x;
    transform->translation_.y = centre.y;
    transform->InvalidateMatrix();
}

void EditorRenderWindowController::UniformScaleDrag(GameObject& selected)
{
    // Only the corner handles scale uniformly; the side and middle bands do nothing with Shift.
    if (scaleZoneY_ == ZoneMiddle || scaleZoneX_ == ZoneMiddle)
        return;
    Transform* transform = selected.GetComponent<Transform>();
    const Frame frame(*transform);
    const glm::vec2 mouse(MouseWorld());
    const float signX = scaleZoneX_ == ZoneLeft ? -1.0f : 1.0f;
    const float signY = scaleZoneY_ == ZoneTop ? 1.0f : -1.0f;
    // The anchor is the corner opposite the dragged one, and it stays fixed while the square grows
    // or shrinks.
    const glm::vec2 anchor = frame.centre - signX * frame.halfX - signY * frame.halfY;
    // This sum of two unit vectors has length sqrt(2), so it is divided by that for the projection
    // below but used as it is for the centre, where it means one step along each axis.
    const glm::vec2 diagonal = signX * frame.u + signY * frame.v;
    // The side of the square: the mouse projected on the diagonal from the anchor, times cos 45 degrees.
    // The diagonal is measured along one of the object's extents; a zero extent gives a zero side.
    const bool alongWidth = (scaleZoneY_ == ZoneTop) == (scaleZoneX_ == ZoneLeft);
    const float extent = alongWidth ? frame.scale.x : frame.scale.y;
    // With the anchor at (0, 0), no rotation, the top right corner dragged and the mouse at (60,
    // 40), the projection is about 70.7 and the side 50, the mean of the two distances.
    float side = 0.0f;
    if (extent != 0.0f)
        side = std::abs(glm::dot(mouse - anchor, diagonal / std::sqrt(2.0f))) * std::cos(0.7853975f);
    glm::vec2 size(side, side);
    // The bottom corners get a size of 1 x 1 in place of zero, which gives the next frame an
    // extent to measure along. The centre is still computed from the zero side and so lies on the
    // anchor.
    if (side == 0.0f && scaleZoneY_ == ZoneBottom)
        size = glm::vec2(1.0f, 1.0f);
    transform->SetScale(size);
    const glm::vec2 centre = anchor + (side * 0.5f) * diagonal;
    transform->translation_.x = centre.x;
    transform->translation_.y = centre.y;
    transform->InvalidateMatrix();
}

void EditorRenderWindowController::RotationDrag(GameObject& selected)
{
    Transform* transform = selected.GetComponent<Transform>();
    const glm::vec3 mouse = MouseWorld();
    const float angle = static_cast<float>(std::atan2(static_cast<double>(transform->translation_.y) - mouse.y,
                                                      static_cast<double>(transform->translation_.x) - mouse.x));
    // The turn since the grab is added to the rotation at the grab, so the object does not jump
    // when the drag starts. With a start rotation of 0.5, a mouse angle going from 1.0 to 1.3
    // gives 0.8.
    float rotation = angle - startAngle_ + startRotation_;
    // Subtracting a turn from infinity leaves infinity, so the loops below would never end;
    // not-a-number would be stored in the object.
    if (!std::isfinite(rotation))
        return;
    // A rotation far outside a few turns (from content) is brought near first, so the wrap below stays short.
    if (std::abs(rotation) > 1000.0f * FullTurn)
        rotation = std::fmod(rotation, FullTurn);
    // The result lies between minus one and plus one full turn and may keep its negative sign: 7
    // becomes about 0.717, while -3 stays -3.
    while (rotation > FullTurn)
        rotation -= FullTurn;
    while (rotation < -FullTurn)
        rotation += FullTurn;
    transform->rotation_ = rotation;
    transform->InvalidateMatrix();
}

void EditorRenderWindowController::UpdatePropertiesTransform()
{
    const GameObject* selected = host_.SelectedObject();
    const Transform* transform = selected ? selected->GetComponent<Transform>() : nullptr;
    if (!transform)
        return;
    host_.ShowTransformRows(transform->translation_, transform->scale_, transform->rotation_ / Pi * 180.0f);
}

std::int64_t EditorRenderWindowController::NearestMultiple(std::int64_t value, std::int64_t grid)
{
    grid = std::max<std::int64_t>(grid, 1);
    // The % operator gives a negative remainder for a negative value, so the grid is added and the
    // remainder taken again. For -5 on a grid of 32 the remainder is 27 and the lower multiple
    // -32; 27 is more than 5, so the result is 0.
    const std::int64_t remainder = ((value % grid) + grid) % grid;
    const std::int64_t lower = value - remainder;
    return remainder <= grid - remainder ? lower : lower + grid;
}

void EditorRenderWindowController::SnapToGrid()
{
    GameObject* selected = host_.SelectedObject();
    Transform* transform = selected ? selected->GetComponent<Transform>() : nullptr;
    if (!transform)
        return;
    // The snap values are corrected in the members themselves, so they read as 1 afterwards too.
    for (int* snap : {&translationSnap_, &rotationSnap_, &scaleSnap_})
        if (*snap <= 0)
            *snap = 1;
    const glm::vec3 translation = transform->translation_;
    const glm::vec2 scale = transform->scale_;
    const float rotation = transform->rotation_;

    const auto snapped = [](float value, int grid) {
        // The fraction is dropped before the rounding: 48.9 counts as 48, which is midway between
        // 32 and 64 and so goes to 32.
        return static_cast<float>(NearestMultiple(Truncated(value), grid));
    };
    const auto snappedSize = [&](float value) {
        // A size may round down to nothing: 10 on a grid of 32 gives 0. Zero and negative results
        // become 5, so the object keeps an area that can be seen and picked.
        const float size = snapped(value, scaleSnap_);
        return size <= 0.0f ? 5.0f : size;
    };
    // Rotation snaps in whole degrees and is turned back into radians below. One radian is 57
    // degrees once truncated, and goes to 64 on a grid of 32.
    const float degrees = snapped(rotation / Pi * 180.0f, rotationSnap_);

    transform->translation_ =
        glm::vec3(snapped(translation.x, translationSnap_), snapped(translation.y, translationSnap_), translation.z);
    transform->SetScale(glm::vec2(snappedSize(scale.x), snappedSize(scale.y)));
    transform->rotation_ = degrees / 180.0f * Pi;
    transform->InvalidateMatrix();
    UpdatePropertiesTransform();
}

void EditorRenderWindowController::FinishDrag(GameObject* selected)
{
    toolDragging_ = false;
    // The edit is moved out before the checks, so each way out of this method leaves no pending
    // edit behind for a later drag.
    std::unique_ptr<EditorUndoRedoEdit> edit = std::move(pendingEdit_);
    // An edit is about the object it was begun on; a selection that changed during the drag gets none.
    if (!selected || !edit || edit->ObjectId() != selected->GetID())
        return;
    edit->TakeAfter(*selected);
    // A press and release that moved nothing leaves no record: undoing it would only select the object.
    if (edit->ChangedAnything())
        host_.UndoStack().Push(std::move(edit), EditorUndoRedoStack::EditKind);
}

void EditorRenderWindowController::Update()
{
    GameObject* selected = host_.SelectedObject();
    if (selected)
        UpdateToolObject();
    // The gizmo shows only with a selection.
    ToolObject()->AddComponent<Sprite>()->color.w = selected ? 1.0f : 0.0f;
    // Outside the game view a drag or pan waits; a release there ends it (HandleMouseUp).
    if (!IsMouseInGameView())
        return;

    // The early return above leaves the press noted, so a press whose mouse has since left the
    // view is taken up when the mouse comes back, unless it is overtaken by a new one.
    if (pressStarted_) {
        if (selected && !justSelected_ && selected->GetComponent<Transform>()) {
            // The grab and the state before the edit must both be taken ahead of the drag code
            // further down, which runs in this same update and already changes the object.
            GrabStart(*selected);
            pendingEdit_ = std::make_unique<EditorUndoRedoEdit>(host_);
            pendingEdit_->SetAction();
            pendingEdit_->TakeBefore(*selected);
        } else if (justSelected_) {
            // The press that selected the object is used up here: clearing justSelected_ lets the
            // next press on the same object start a drag.
            toolDragging_ = false;
            pendingEdit_.reset();
            justSelected_ = false;
        }
    }

    if (panRequested_) {
        panning_ = true;
        panRequested_ = false;
    }
    Input::InputManager& input = host_.Input();
    if (panning_ && input.IsRightMouseDown()) {
        if (Transform* camera = host_.CameraObject()->GetComponent<Transform>()) {
            // The current mouse is converted as if the camera had not moved. Using the moving
            // camera would feed each shift back into the next measurement. If the mouse goes from
            // world x 100 to 130, the camera goes 30 to the left, and the grabbed point stays
            // under the pointer.
            camera->translation_ = panStartCamera_ + (panStartMouse_ - MouseWorldAtCamera(panStartCamera_));
            camera->InvalidateMatrix();
        }
    } else if (panning_) {
        panning_ = false;
    }

    if (toolDragging_) {
        if (input.IsLeftMouseDown()) {
            host_.ClearTextFocus();
            if (selected && selected->GetComponent<Transform>()) {
                bool dragged = true;
                switch (tool_) {
                case EDITOR_TOOL_TRANSLATION: TranslateDrag(*selected); break;
                case EDITOR_TOOL_SCALE:
                    // Shift is read in each update, so the user can change between free and
                    // uniform scaling in the middle of a drag.
                    if (input.KeyDown(Input::Keycodes::LeftShift) || input.KeyDown(Input::Keycodes::RightShift))
                        UniformScaleDrag(*selected);
                    else
                        ScaleDrag(*selected);
                    break;
                case EDITOR_TOOL_ROTATION: RotationDrag(*selected); break;
                default: dragged = false; break;
                }
                if (dragged)
                    host_.MarkDirty("Level");
            }
            UpdatePropertiesTransform();
        } else {
            // This ends a drag when the input state shows the button up but HandleMouseUp has not
            // ended it. FinishDrag clears toolDragging_, so the two paths don't push the edit
            // twice.
            FinishDrag(selected);
        }
    }
    // A press is offered to one update only, whether or not it started a drag.
    pressStarted_ = false;
}

GameObject* EditorRenderWindowController::CreateDroppedObject()
{
    auto* object = new GameObject("Dropped Object");
    // Picked before the new object is in the level, so it never finds itself.
    const GameObject* below = GetObjectFromMousePosition();
    host_.LevelSpace()->AddChild(object);
    object->SendAwake();
    Transform* transform = object->AddComponent<Transform>();
    transform->SetScale(glm::vec2(50.0f, 50.0f));
    const glm::vec3 mouse = MouseWorld();
    // The small step in depth makes the new object win the next pick at this place: over an object
    // at z 3 it gets about 3.01.
    const float z =
        below ? static_cast<float>(static_cast<double>(below->GetComponent<Transform>()->translation_.z) + 0.01)
              : 10.0f;
    transform->translation_ = glm::vec3(mouse.x, mouse.y, z);
    transform->InvalidateMatrix();
    return object;
}

bool EditorRenderWindowController::HandleFileDrop(std::string path)
{
    using namespace DroppedFileObjects;
    host_.RaiseGameView();
    // The target is picked before any object is made; CreateDroppedObject puts its object under
    // the mouse, where a later pick would find it.
    GameObject* under = GetObjectFromMousePosition();
    // Shift is read once, so the decision to copy the file and the choice of action below agree
    // even if the key is released meanwhile.
    const bool shift = host_.ShiftHeldNow();
    // A file of a name the project has already is not copied over it: the user is told which one is used. A
    // file that cannot be copied makes and changes nothing: no object may name a file the project lacks. The
    // copy is made before anything else, and only for a drop that acts: images and skeletons go to the object
    // under the mouse with Shift, fonts and shaders without it, and a drop that needs one acts only on one.
    const DroppedKind kind = DroppedKindOf(ResourceImport::FileNameOf(path));
    // Images and skeletons make an object without Shift, the other kinds with it; comparing with
    // shift by != covers both cases.
    const bool makesObject = (kind == DroppedKind::Image || kind == DroppedKind::Spine) != shift;
    if (const char* folder = DroppedFolder(kind); folder != nullptr && (makesObject || under != nullptr)) {
        const auto tell = [&](int colour, const std::string& line) {
            host_.PushMessage(static_cast<unsigned>(colour), line);
        };
        if (!ResourceImport::TellImportOutcome(ResourceImport::ImportIntoResources(path, folder).outcome, path, folder,
                                               tell))
            return false;
    }

    switch (kind) {
    case DroppedKind::Image:
        if (!shift) {
            SetUpDroppedSprite(host_, CreateDroppedObject(), "Textures", SetSpriteTexture, path, true);
        } else if (under) {
            host_.SelectObject(under);
            // The two tests are independent: an object with both a sprite and a particle system
            // gets the new texture on both.
            if (under->GetComponent<Sprite>())
                ApplyDroppedSpriteFile(under, "Textures", SetSpriteTexture, path, true);
            if (under->GetComponent<ParticleSystem>())
                ApplyDroppedParticleTexture(under, "Textures", path);
        }
        break;
    case DroppedKind::Font:
        if (!shift) {
            ApplyDroppedFont(under, "Fonts", path);
        } else {
            // The selection is set before the new object is made, and to null when the drop was
            // over empty ground.
            host_.SelectObject(under);
            SetUpDroppedText(host_, CreateDroppedObject(), "Fonts", path);
        }
        break;
    case DroppedKind::Spine:
        if (!shift) {
            SetUpDroppedSpine(host_, CreateDroppedObject(), "Spine", path);
        } else if (under) {
            host_.SelectObject(under);
            ApplyDroppedSpine(under, "Spine", path);
        }
        break;
    case DroppedKind::Shader:
        if (!shift) {
            ApplyDroppedSpriteFile(under, "Shaders", SetSpriteShader, path, false);
        } else {
            host_.SelectObject(under);
            SetUpDroppedSprite(host_, CreateDroppedObject(), "Shaders", SetSpriteShader, path, false);
        }
        break;
    case DroppedKind::None:
        if (shift)
            host_.SelectObject(under);
        break;
    }
    // True means only that no copy failed: a drop that found no target or had no known kind ends
    // here as well.
    return true;
}

} // namespace KestrinEngine
