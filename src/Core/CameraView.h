// What the input manager needs from a camera to turn a window position in pixels into that camera's
// coordinates: the half extents of its view and where its object stands. The camera component implements it.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace KestrinEngine::Input {

class CameraView {
public:
    virtual ~CameraView() = default;
    // Half the width and half the height of the camera's view, in its world units.
    virtual glm::vec2 GetViewportSize() const = 0;
    // The translation of the camera object's transform.
    virtual glm::vec3 GetViewPosition() const = 0;
};

} // namespace KestrinEngine::Input
