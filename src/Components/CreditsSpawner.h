// CreditsSpawner: rolls the credits: one scrolling text line per line of the credits file.
#pragma once

#include "AudioEngine/WatchedObject.h"
#include "Core/Component.h"
#include "Core/Events.h"
#include "Core/MemberRegistry.h"
#include "Core/SpaceSubscription.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace KestrinEngine {

class CreditsSpawner : public Component {
public:
    // The credits file, below the working directory.
    static constexpr const char* CreditsFile = "Resources/Credits.txt";

    // Subscribes Awake on the owner; the update is subscribed only when the owner is woken.
    explicit CreditsSpawner(GameObject* owner);
    // Unsubscribes; the line objects belong to the space and stay where they are.
    ~CreditsSpawner() override;

    static void Register(ComponentRegistration<CreditsSpawner>& registration);

    void Awake(const Events::Awake* event);
    // The first call reads the file and makes the lines; later calls scroll them.
    void OnLogicUpdate(const Events::LogicUpdate* event);

    bool HasSpawned() const { return spawned_; }
    bool HasStopped() const { return stopped_; }
    // The line objects still scrolling, in file order (without those deleted or marked for deletion since).
    std::vector<GameObject*> Lines() const;

    // Registered members: saved, loaded and edited under these names.
    float titleSize = 20.0f;
    float gameNameSize = 40.0f;
    float nameSize = 30.0f;
    float ScrollSpeed = 10.0f;
    glm::vec3 startPosition = glm::vec3(0.0f);

private:
    void Spawn();
    void Scroll(double deltaTime);
    void AddLine(GameObject* space, const std::string& line, float& offset);

    bool spawned_ = false;
    bool stopped_ = false;
    // Watched, not owned: the lines belong to the space, and a script may delete any of them while they roll.
    std::vector<WatchedObject> lines_;
    SpaceSubscription<Events::LogicUpdate> subscription_;
};

} // namespace KestrinEngine
