// Test support for the gameplay physics: a level space with boxed objects, woken like a loaded level, and the
// frame's physics step (CollisionUpdate, then RigidBodyUpdate with a fixed step) sent to the space, with a
// log of every contact event the watched objects receive. Headless: nothing here needs a window or GL.
#pragma once

#include "Components/BoxColliderComp.h"
#include "Components/RigidBody.h"
#include "Core/Component.h"
#include "Core/Events.h"
#include "Core/GameObject.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <vector>

namespace KestrinTest {

class PhysicsScene {
public:
    enum class Body {
        None,
        Static,
        Moving
    };

    static constexpr float FrameTime = 1.0f / 60.0f;

    PhysicsScene();
    ~PhysicsScene();

    // A new object in the space at (x, y) whose box is `size` (the object's scale, collider scale (1, 1)),
    // with a rigid body of the given kind. Not woken: call Wake.
    KestrinEngine::GameObject* AddBox(const std::string& name, glm::vec2 position, glm::vec2 size,
                                      Body body = Body::None);
    // Sends Awake to every direct child of the space, in list order, as a level load does.
    void Wake();
    // One physics step: the contact passes, then the integration with the given step.
    void Step(float deltaTime = FrameTime);
    void Steps(int count, float deltaTime = FrameTime);
    void CollisionPass();
    void Integrate(float deltaTime = FrameTime);
    // The frame's logic step: LogicUpdate with the (already scaled) delta time to the space.
    void Logic(double deltaTime = FrameTime);
    // The frame's destruction step: the marked objects of the space are deleted.
    void DestroyMarked();

    // Logs every contact event `object` receives from now on, as "<receiver>: <Kind> <Owner> <CollidedWith>"
    // (Started also with " v=(x,y,z)").
    void Watch(KestrinEngine::GameObject* object);
    std::vector<std::string> TakeLog();

    KestrinEngine::GameObject& Space() { return *space_; }
    static KestrinEngine::RigidBody* BodyOf(KestrinEngine::GameObject* object);
    static KestrinEngine::BoxColliderComp* ColliderOf(KestrinEngine::GameObject* object);
    static glm::vec2 PositionOf(KestrinEngine::GameObject* object);
    static void MoveTo(KestrinEngine::GameObject* object, glm::vec2 position);

private:
    class Recorder;

    std::vector<std::string> log_;
    std::vector<std::unique_ptr<Recorder>> recorders_;
    // Last, so it is destroyed first: its listeners are gone before the recorders subscribed to them.
    std::unique_ptr<KestrinEngine::GameObject> space_;
};

} // namespace KestrinTest
