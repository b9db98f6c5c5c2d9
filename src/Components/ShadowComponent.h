// ShadowComponent: draws a shadow below its object on the surface beneath it.
// Each frame it looks straight down from the object for the nearest top or bottom edge of a solid box of
// another object directly in the space (not a ghost collider, not a moving body) within ShadowMaxDistance,
// and draws "shadow.png" there, as wide as the object, fainter the farther the object is above it.
#pragma once

#include "Core/Component.h"
#include "Core/Events.h"
#include "Core/MemberRegistry.h"
#include "Core/ResourceHandle.h"
#include "Graphics/DrawEvents.h"

#include <glm/vec3.hpp>

namespace KestrinEngine {

class Texture;

class ShadowComponent : public Component {
public:
    // The nearest edge point below the object, and the object whose box it belongs to (null: none found).
    struct Surface {
        glm::vec3 point{0.0f};
        GameObject* object = nullptr;
    };

    explicit ShadowComponent(GameObject* owner);
    ~ShadowComponent() override;

    // Takes over the other's settings (an archetype spawn, the editor's duplicate).
    void CopyFrom(const ShadowComponent& other);

    static void Register(ComponentRegistration<ShadowComponent>& registration);

    void Awake(const Events::Awake* event);
    void Draw(const Events::Draw* event);

    Surface FindSurfaceBelow() const;
    // The shadow's opacity for an object that far above its surface (0 at or beyond the reach).
    float AlphaAt(float distance) const;
    Texture* GetTexture() const { return texture_.Get(); }

    // Registered members: saved, loaded and edited under these names.
    float ShadowMaxDistance = 25.0f;

private:
    ResourceHandle<Texture> texture_;
};

} // namespace KestrinEngine
