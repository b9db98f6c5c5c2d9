// SpriteAnimator: steps its object's Sprite through a range of sheet cells over time.
#pragma once

#include "Core/Component.h"
#include "Core/MemberRegistry.h"

#include <cstdint>

namespace KestrinEngine {

class SpriteAnimator : public Component {
public:
    explicit SpriteAnimator(GameObject* owner);
    ~SpriteAnimator() override;

    // Takes over the other's settings (an archetype spawn, the editor's duplicate).
    void CopyFrom(const SpriteAnimator& other);

    static void Register(ComponentRegistration<SpriteAnimator>& registration);

    // Registered members: saved, loaded and edited under these names.
    std::int32_t startFrame_ = 0;
    std::int32_t endFrame_ = 1;
    float frameTime_ = 1.0f;
};

} // namespace KestrinEngine
