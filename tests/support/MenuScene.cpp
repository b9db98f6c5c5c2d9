// MenuScene.
#include "MenuScene.h"

#include "Core/EventListener.h"
#include "Core/Transform.h"

#include <SDL2/SDL_mouse.h>

using namespace KestrinEngine;

namespace KestrinTest {

// Plays mouse input and logic updates to a space of menu objects. Mouse calls change the shared
// InputManager, and Frame sends the space an update that points to it. The recorder is held by the
// scene, not added to the space, and copies level names into the scene's list.
class MenuScene::LoadRecorder : public Component {
public:
    LoadRecorder(GameObject* space, std::vector<std::string>& loads) : Component(space), loads_(loads)
    {
        space->AddComponent<Events::EventListener<Events::LevelLoad>>()->Connect<&LoadRecorder::OnLevelLoad>(this);
    }

    void OnLevelLoad(const Events::LevelLoad* event) { loads_.push_back(event->levelName); }

private:
    std::vector<std::string>& loads_;
};

MenuScene::MenuScene() : space_(std::make_unique<GameObject>("Space"))
{
    input_.SetWindowSize(200, 200);
    input_.Update(1.0 / 60.0);
    // Starts the mouse far from the origin, so that objects placed there are not hovered by
    // accident.
    MoveMouse({1000.0f, 1000.0f});
}

MenuScene::~MenuScene() = default;

GameObject* MenuScene::AddObject(const std::string& name, glm::vec2 position, glm::vec2 size)
{
    auto* object = new GameObject(name);
    space_->AddChild(object);
    auto* transform = object->AddComponent<Transform>();
    transform->SetTranslation({position.x, position.y, 0.0f});
    transform->SetScale(size);
    return object;
}

void MenuScene::Wake()
{
    // Iterates over a copy, since waking a child may change the space's list.
    const std::vector<GameObject*> children = space_->GetChildren();
    for (GameObject* child : children)
        child->SendAwake();
}

// The y axis flips: world (50, 30) becomes pixel (150, 70).
void MenuScene::MoveMouse(glm::vec2 world)
{
    // The fixed camera sees 200 x 200 world units on a 200 x 200 pixel window centred on the origin.
    input_.OnMouseMoved(world.x + 100.0f, 100.0f - world.y, &camera_, nullptr);
}

void MenuScene::PressLeft()
{
    input_.OnMouseButtonPressed(SDL_BUTTON_LEFT);
}

void MenuScene::ReleaseLeft()
{
    input_.OnMouseButtonReleased(SDL_BUTTON_LEFT);
}

void MenuScene::Frame(double deltaTime)
{
    Events::LogicUpdate update{deltaTime, 1.0, &input_, nullptr};
    Events::SendEvent(space_.get(), update);
    // Comes after the event, so components see a press before it is cleared.
    input_.Update(deltaTime);
}

void MenuScene::RecordLevelLoads()
{
    // A repeated call keeps the first recorder; a second would record each load twice.
    if (!recorder_)
        recorder_ = std::make_unique<LoadRecorder>(space_.get(), levelLoads_);
}

} // namespace KestrinTest
