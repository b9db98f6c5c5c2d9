// EditorRenderWindowController: the editor's tools on the game view. It picks the object under the mouse and
// selects it; while the left button is held it moves, scales or rotates the selection with the current tool,
// each drag that changes it recorded as one undoable edit; while the right button is held it pans the view,
// and the wheel zooms it; it snaps the selection to the grid, keeps the gizmo (the object "ToolObject") on the
// selection, refreshes the properties window's Transform rows during a drag, and turns files dropped on the
// game view into objects or gives them to the object under the mouse.
//
// World coordinates are the engine's: x to the right, y up; an object's translation is the centre of its
// rectangle (z its depth), its scale the rectangle's width and height, its rotation in radians about z.
// The driver calls HandleMouseDown, BeginPan, ZoomView and HandleFileDrop from its event handling and Update
// once per frame after its windows.
#pragma once

#include "EditorUI/Editing/EditorUndoRedoEdit.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace KestrinEngine {

class EditingHost;
class GameObject;

class EditorRenderWindowController {
public:
    enum Tool : int {
        EDITOR_TOOL_TRANSLATION = 0,
        EDITOR_TOOL_SCALE = 1,
        EDITOR_TOOL_ROTATION = 2,
    };
    // Handle zones: where on the selection a drag began, along its own axes.
    enum Zone : int {
        ZoneMiddle = 0,
        ZoneTop = 1,
        ZoneBottom = 2,
        ZoneLeft = 3,
        ZoneRight = 4
    };
    // The view's half height and half width stay within these world sizes however far the wheel turns.
    static constexpr float SmallestViewHalfExtent = 1.0f;
    static constexpr float LargestViewHalfExtent = 1.0e6f;
    // Degrees to radians and back, as the editor shows and snaps rotations.
    static constexpr float Pi = 3.14159f;

    // Makes the gizmo "ToolObject" and the hidden "MouseDebug" in the level space, neither saved with it.
    explicit EditorRenderWindowController(EditingHost& host);
    ~EditorRenderWindowController();
    EditorRenderWindowController(const EditorRenderWindowController&) = delete;
    EditorRenderWindowController& operator=(const EditorRenderWindowController&) = delete;

    // The per-frame step: the gizmo follows the selection; with the mouse over the game view, a press that
    // landed on the selection starts a drag, a held button drags or pans, a release ends the drag and pushes
    // its edit. With the mouse elsewhere a drag or pan waits.
    void Update();
    // A left press, whatever its click count: selects the object under the mouse (a press that selects never
    // drags) and notes a press on the selection and where it was, which the next Update turns into a drag
    // grabbed there.
    void HandleMouseDown();
    // A button released anywhere, over the game view or not (SDL's button number: 1 left, 3 right): the left
    // ends the drag under way, whose edit is pushed, and the right ends the pan; a later press elsewhere
    // resumes neither.
    void HandleMouseUp(int button);
    // A right press over the game view: the view pans from here while the right button is held.
    void BeginPan();
    // A wheel step over the game view: up zooms in by a tenth, down zooms out by a tenth; 0 does nothing.
    void ZoomView(int wheelY);

    // The current tool, with the gizmo's picture, fitted to the selection.
    void SetTool(int tool);
    int GetTool() const { return tool_; }
    // Fits the gizmo to the selection for the current tool; nothing without a selection or its Transform.
    void UpdateToolObject();
    // Snaps the selection's translation, scale and rotation to the grid (the caller guarantees a selection).
    void SnapToGrid();
    // The properties window's Transform rows show the selection's values.
    void UpdatePropertiesTransform();

    // The object under the mouse: of the level space's direct children that are not locked and not the tool
    // objects, the one under the mouse with the greatest z; on equal z the later child. Null for none.
    GameObject* GetObjectFromMousePosition();
    bool IsMouseOverObject(const GameObject* object);
    // The mouse lies inside the game view (edges included).
    bool IsMouseInGameView();
    // The mouse's world position with the camera where it stands now; z is the camera's z.
    glm::vec3 MouseWorld();
    // The mouse's world position as it would be with the camera at `camera`.
    glm::vec3 MouseWorldAtCamera(const glm::vec3& camera);

    // A file dropped on the game view: by its kind and Shift, a new object that shows it or the object under the
    // mouse given it; the file is copied into its resource folder first, unless one of that name is there.
    // A file that cannot be copied is a red line and changes nothing: false then.
    bool HandleFileDrop(std::string path);
    // A new object "Dropped Object" at the mouse, 50 x 50, just above the object under the mouse (z 10 over
    // empty ground); never null.
    GameObject* CreateDroppedObject();

    // The gizmo, made again when something deleted it.
    GameObject* ToolObject();
    // Snap values (world units and degrees) that the back window's snap boxes write; 0 or less counts as 1.
    int translationSnap_ = 32;
    int rotationSnap_ = 32;
    int scaleSnap_ = 32;

    // Drag state, readable for tests and the benchmark.
    bool IsDragging() const { return toolDragging_; }
    bool IsPanning() const { return panning_; }
    int ScaleZoneX() const { return scaleZoneX_; }
    int ScaleZoneY() const { return scaleZoneY_; }

    // The nearest multiple of `grid` (at least 1) to `value`; of two equally near, the lower.
    static std::int64_t NearestMultiple(std::int64_t value, std::int64_t grid);

private:
    GameObject* MakeToolObject(const char* name, const char* texture, float z, float size);
    void GrabStart(GameObject& selected);
    // The zone pair of a world point on the selection, with the fraction of its extent each band takes.
    void ComputeZones(const GameObject& selected, const glm::vec3& point, float fraction, int& zoneX, int& zoneY);
    void TranslateDrag(GameObject& selected);
    void ScaleDrag(GameObject& selected);
    void UniformScaleDrag(GameObject& selected);
    void RotationDrag(GameObject& selected);
    void FinishDrag(GameObject* selected);

    EditingHost& host_;
    std::int32_t toolObjectId_ = -1;
    bool pressStarted_ = false;
    bool panRequested_ = false;
    bool toolDragging_ = false;
    bool panning_ = false;
    bool justSelected_ = false;
    // The mouse in the world at the last press on the selection, where its drag is grabbed.
    glm::vec3 pressPoint_{0.0f};
    glm::vec3 grabPoint_{0.0f};
    glm::vec3 startTranslation_{0.0f};
    glm::vec3 panStartMouse_{0.0f};
    glm::vec3 panStartCamera_{0.0f};
    float startAngle_ = 0.0f;
    float startRotation_ = 0.0f;
    int tool_ = EDITOR_TOOL_TRANSLATION;
    int scaleZoneX_ = ZoneMiddle;
    int scaleZoneY_ = ZoneMiddle;
    int moveZoneX_ = ZoneMiddle;
    int moveZoneY_ = ZoneMiddle;
    // The edit of the drag under way, pushed when the drag ends; null when none.
    std::unique_ptr<EditorUndoRedoEdit> pendingEdit_;
};

} // namespace KestrinEngine
