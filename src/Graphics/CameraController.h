// CameraController: makes its camera object follow a target object.
// Each logic step of the space it was connected to moves the owner towards the target plus an offset at a
// fixed speed, snapping onto the goal when it is nearer than one step. A target that is marked for
// destruction, or already deleted, is forgotten before it is read.
#pragma once

#include "Core/Component.h"
#include "Core/Events.h"
#include "Core/MemberRegistry.h"
#include "Platform/Lua/LifetimeRegistry.h"

#include <glm/vec2.hpp>

#include <string>

namespace KestrinEngine {

namespace Events {
template <typename T>
class EventListener;
}

class CameraController : public Component {
public:
    // What GetCameraSize reports.
    static constexpr float DefaultCameraSize = 70.0f;

    explicit CameraController(GameObject* owner);
    ~CameraController() override;

    // Takes over the other's size, target and speed (an archetype spawn, the editor's duplicate); the offset,
    // the search space and the connection to a logic step stay this controller's own.
    void CopyFrom(const CameraController& other);

    static void Register(ComponentRegistration<CameraController>& registration);
    // Registers the Lua class CameraController, derived from Component (wrap_CameraController.cpp).
    static void BindLua(lua_State* L);

    // Subscribes the follow step to a space's LogicUpdate listener (the engine does it for its two cameras).
    void ConnectLogicUpdate(Events::EventListener<Events::LogicUpdate>* listener);
    // The space whose direct children SetTargetString searches.
    void SetSearchSpace(GameObject* space) { searchSpace_ = space; }
    GameObject* GetSearchSpace() const { return searchSpace_; }

    // The follow step.
    void LogicUpdate(const Events::LogicUpdate* event);

    void SetTarget(GameObject* target);
    // The first direct child of the search space with exactly that name; no match keeps the target.
    void SetTargetString(const std::string& name);
    void SetCameraOffset(float x, float y) { offset_ = glm::vec2(x, y); }
    glm::vec2 GetCameraOffset() const { return offset_; }
    void SetSpeed(float speed) { speed_ = speed; }
    float GetCameraSpeed() const { return speed_; }
    // Makes the owner camera's view `size` high, keeping its aspect ratio; a size that is not positive is refused.
    void SetSize(float size);
    float GetCameraSize() const { return cameraSize_; }
    // The target, or null (also once it was deleted).
    GameObject* GetCameraTarget() const;
    std::string GetCameraTargetName() const;

    // Registered members: saved, loaded and edited under these names.
    float speed_ = 3.0f;

private:
    float cameraSize_ = DefaultCameraSize;
    glm::vec2 offset_ = glm::vec2(0.0f);
    GameObject* target_ = nullptr;
    Lua::LifetimeRegistry::Stamp targetStamp_;
    GameObject* searchSpace_ = nullptr;
    Events::EventListener<Events::LogicUpdate>* connectedListener_ = nullptr;
};

} // namespace KestrinEngine
