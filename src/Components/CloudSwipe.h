// CloudSwipe: the settings of a cloud that sweeps across the view (a start offset from the camera and a
// swipe time). The game attaches no behaviour to them; they are stored, saved, loaded and edited like the
// members of any listed component. Copies start with the constructor's values.
#pragma once

#include "Core/Component.h"
#include "Core/Events.h"
#include "Core/MemberRegistry.h"
#include "Core/SpaceSubscription.h"

#include <glm/vec3.hpp>

namespace KestrinEngine {

class CloudSwipe : public Component {
public:
    // Subscribes Awake on the owner.
    explicit CloudSwipe(GameObject* owner);
    ~CloudSwipe() override;

    static void Register(ComponentRegistration<CloudSwipe>& registration);

    // Subscribes OnLogicUpdate, which does nothing, to the space's LogicUpdate listener.
    void Awake(const Events::Awake* event);
    void OnLogicUpdate(const Events::LogicUpdate* event);

    // Registered members: saved, loaded and edited under these names.
    float SwipeTime = 0.0f;
    glm::vec3 StartOffsetFromCamera = glm::vec3(0.0f);

private:
    SpaceSubscription<Events::LogicUpdate> subscription_;
};

} // namespace KestrinEngine
