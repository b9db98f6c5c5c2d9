// The draw event records, sent to a space once a frame: Draw (the drawables, in depth order), DebugDraw
// (the overlays: the console, the performance overlay, the colliders' and gameplay shapes' outlines) and
// EditorDraw (the outlines that show a designer the triggers and hazards). They travel through the engine's
// listeners like the records of Core/Events.h, and are declared here because they carry the camera they are
// drawn through. The Draw listener is the depth-sorted one (Core/DepthSortedListener.h), specialised here so
// that every user of the record sees it.
#pragma once

#include "Core/DepthSortedListener.h"
#include "Core/EventListener.h"
#include "Core/Events.h"
#include "Core/FrameProfile.h"
#include "Core/TypeList.h"

#include <cstdint>
#include <type_traits>

namespace KestrinEngine {

class CameraComponent;

namespace Events {

struct Draw {
    CameraComponent* camera;
    double deltaTime;
    double extra;
};

struct DebugDraw {
    float deltaTime;
    float timeScale;
    float scaledDeltaTime;
    CameraComponent* camera;
    FrameProfile profile;
    std::int32_t showProfiler;
};

struct EditorDraw {
    float deltaTime;
    float timeScale;
    CameraComponent* camera;
};

// The graphics layer's 3 event types that have a listener class.
using GraphicsListenedEventTypes = TypeList<Draw, DebugDraw, EditorDraw>;

template <>
struct ListenedAbove<Draw> : std::true_type {
};
template <>
struct ListenedAbove<DebugDraw> : std::true_type {
};
template <>
struct ListenedAbove<EditorDraw> : std::true_type {
};

// The draw listener: its subscribers are called in ascending depth, with the renderer's gathering around them.
template <>
class EventListener<Draw> : public DepthSortedListener<Draw> {
public:
    using DepthSortedListener<Draw>::DepthSortedListener;
};

} // namespace Events
} // namespace KestrinEngine
