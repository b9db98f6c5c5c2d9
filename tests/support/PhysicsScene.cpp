// PhysicsScene.
#include "PhysicsScene.h"

#include "Core/EventListener.h"
#include "Core/Transform.h"

#include <sstream>

using namespace KestrinEngine;

namespace KestrinTest {

// Subscribes to the watched object's three contact listeners and writes what arrives into the scene's log.
class PhysicsScene::Recorder : public Component {
public:
    // The log is held by reference, so every recorder of a scene writes into the same list and the
    // lines of different watched objects stay in order of arrival.
    Recorder(GameObject* object, std::vector<std::string>& log) : Component(object), log_(log)
    {
        // The listeners are given this recorder's address, so it has to stay at one place in
        // memory for as long as they can call it.
        object->AddComponent<Events::EventListener<Events::CollisionStarted>>()->Connect<&Recorder::OnStarted>(this);
        object->AddComponent<Events::EventListener<Events::CollisionPersisted>>()->Connect<&Recorder::OnPersisted>(
            this);
        object->AddComponent<Events::EventListener<Events::CollisionEnded>>()->Connect<&Recorder::OnEnded>(this);
    }

    void OnStarted(const Events::CollisionStarted* event)
    {
        std::ostringstream line;
        line << Line("Started", event->Owner, event->CollidedWith) << " v=(" << event->Velocity.x << ","
             << event->Velocity.y << "," << event->Velocity.z << ")";
        log_.push_back(line.str());
    }
    void OnPersisted(const Events::CollisionPersisted* event)
    {
        log_.push_back(Line("Persisted", event->Owner, event->CollidedWith));
    }
    void OnEnded(const Events::CollisionEnded* event)
    {
        log_.push_back(Line("Ended", event->Owner, event->CollidedWith));
    }

private:
    // The receiver comes first, apart from the event's Owner, so a line shows whose listener was
    // called. A watched Box that starts touching Floor, with itself as Owner, gives "Box: Started
    // Box Floor", and OnStarted then appends the velocity.
    std::string Line(const char* kind, const GameObject* owner, const GameObject* with) const
    {
        return owner_->GetName() + ": " + kind + " " + owner->GetName() + " " + with->GetName();
    }

    std::vector<std::string>& log_;
};

PhysicsScene::PhysicsScene() : space_(std::make_unique<GameObject>("Space"))
{
}

// Defined here because destroying the recorders needs the complete Recorder type, which the header
// only declares.
PhysicsScene::~PhysicsScene() = default;

// The size goes into the object's scale while the collider scale stays (1, 1), so a size of (2, 3)
// gives a box 2 wide and 3 high. The depth is 0.
GameObject* PhysicsScene::AddBox(const std::string& name, glm::vec2 position, glm::vec2 size, Body body)
{
    GameObject* object = space_->AddChild(new GameObject(name));
    Transform* transform = object->GetComponent<Transform>();
    transform->SetTranslation(glm::vec3(position, 0.0f));
    transform->SetScale(size);
    BoxColliderComp* collider = object->AddComponent<BoxColliderComp>();
    collider->collider_scale_ = glm::vec2(1.0f);
    // With Body::None no RigidBody is added at all; Moving gets one whose static_ is set to false.
    if (body != Body::None)
        object->AddComponent<RigidBody>()->static_ = body == Body::Static;
    return object;
}

void PhysicsScene::Wake()
{
    // Iterates over a copy of the child list, so an Awake that adds children to the space cannot
    // invalidate the loop. Children added that way are not woken by this call.
    const std::vector<GameObject*> objects = space_->GetChildren();
    for (GameObject* object : objects)
        object->SendAwake();
}

void PhysicsScene::CollisionPass()
{
    Events::SendEvent(space_.get(), Events::CollisionUpdate{});
}

void PhysicsScene::Integrate(float deltaTime)
{
    Events::SendEvent(space_.get(), Events::RigidBodyUpdate{deltaTime});
}

void PhysicsScene::Logic(double deltaTime)
{
    Events::SendEvent(space_.get(), Events::LogicUpdate{deltaTime, 1.0, nullptr, nullptr});
}

void PhysicsScene::DestroyMarked()
{
    space_->DestroyMarked();
}

// Contacts are handled before the integration, so they are judged at the positions the previous
// step left. Swapping the two calls would change which step a contact is logged in.
void PhysicsScene::Step(float deltaTime)
{
    CollisionPass();
    Integrate(deltaTime);
}

void PhysicsScene::Steps(int count, float deltaTime)
{
    for (int i = 0; i < count; ++i)
        Step(deltaTime);
}

void PhysicsScene::Watch(GameObject* object)
{
    // Each recorder is allocated on its own, so its address, which the listeners hold, stays the
    // same when the vector grows.
    recorders_.push_back(std::make_unique<Recorder>(object, log_));
}

std::vector<std::string> PhysicsScene::TakeLog()
{
    // Swapping empties the log in place: the recorders keep their reference to it, and the next
    // call returns only what came after this one.
    std::vector<std::string> taken;
    taken.swap(log_);
    return taken;
}

RigidBody* PhysicsScene::BodyOf(GameObject* object)
{
    return object->GetComponent<RigidBody>();
}

BoxColliderComp* PhysicsScene::ColliderOf(GameObject* object)
{
    return object->GetComponent<BoxColliderComp>();
}

glm::vec2 PhysicsScene::PositionOf(GameObject* object)
{
    return glm::vec2(object->GetComponent<Transform>()->GetTranslation());
}

void PhysicsScene::MoveTo(GameObject* object, glm::vec2 position)
{
    Transform* transform = object->GetComponent<Transform>();
    // Keeps the object's z, so a move in the plane does not change its depth.
    transform->SetTranslation(glm::vec3(position, transform->GetTranslation().z));
}

} // namespace KestrinTest
