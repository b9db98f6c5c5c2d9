// BoxColliderComp: an axis-aligned box around its object that finds and reports contacts with other boxes.
// Once woken it runs a contact pass at every CollisionUpdate of its space: it tests its box against every
// boxed direct child of the space and sends CollisionStarted, CollisionPersisted and CollisionEnded to both
// objects of a contact. It never moves anything; the rigid bodies respond to those events. Rotation is
// ignored: the box is the object's translation plus an offset, sized by the object's scale.
#pragma once

#include "Core/Component.h"
#include "Core/Events.h"
#include "Core/MemberRegistry.h"
#include "Core/SpaceSubscription.h"
#include "Graphics/DrawEvents.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <set>
#include <vector>

namespace KestrinEngine {

class CameraComponent;

class BoxColliderComp : public Component {
public:
    // The bit of the DebugDraw flags word that turns the outlines on.
    static constexpr std::int32_t debugOutlineFlag = 0x20;

    // What the debug outline of a box looks like: the unit quad's model matrix and its colour.
    struct DebugOutline {
        glm::mat4 model;
        glm::vec4 color;
    };

    // Where the outline's world-to-screen matrix comes from: by default the projection of the DebugDraw
    // event's camera (the identity without one). Tests put their own here; with none, outlines are not drawn.
    using WorldToScreenSource = glm::mat4 (*)(const CameraComponent* camera);
    static glm::mat4 CameraWorldToScreen(const CameraComponent* camera);
    static inline WorldToScreenSource worldToScreenSource = &CameraWorldToScreen;

    // Subscribes Awake on the owner; the pass and the outline are subscribed only when the owner is woken.
    explicit BoxColliderComp(GameObject* owner);
    // Unsubscribes from the space's listeners that exist. The objects in contact are not told.
    ~BoxColliderComp() override;

    // Takes over the other's registered settings; the box and the contacts of this one start empty.
    void CopyFrom(const BoxColliderComp& other);

    static void Register(ComponentRegistration<BoxColliderComp>& registration);
    // Registers the Lua class BoxColliderComp, derived from Component (wrap_BoxColliderComp.cpp).
    static void BindLua(lua_State* L);

    void Awake(const Events::Awake* event);
    // The contact pass: tests this box against every boxed direct child of the space and reports changes.
    void OnCollisionUpdate(const Events::CollisionUpdate* event);
    // Draws the outline while the debug-outline bit is set in the event's flags.
    void OnDebugDraw(const Events::DebugDraw* event);

    // Recomputes the box from the owner's Transform; without a Transform the box stays as it was.
    void UpdateBox();
    // True when the two boxes touch: they overlap or lie at most 0.05 apart on each axis.
    static bool BoxesOverlap(const glm::vec3& centerA, const glm::vec2& sizeA, const glm::vec3& centerB,
                             const glm::vec2& sizeB);

    // The outline of the box as it is now (UpdateBox first): white without a RigidBody, yellow for a ghost
    // with one, magenta for a static body, cyan for a moving one.
    DebugOutline GetDebugOutline();
    // Draws an outline as lines with the "SolidColor" shader and the unit quad.
    static void DrawDebugOutline(const DebugOutline& outline, const glm::mat4& worldToScreen);

    void SetColliderScale(float x, float y) { collider_scale_ = glm::vec2(x, y); }
    glm::vec2 GetColliderScale() const { return collider_scale_; }
    glm::vec3 GetOffset() const { return offset_from_obj; }

    const glm::vec2& GetBoxSize() const { return boxSize_; }
    const glm::vec3& GetBoxCenter() const { return boxCenter_; }
    // The ids of the objects this collider is in contact with (not counting those still pending).
    const std::set<std::int32_t>& GetContacts() const { return contacts_; }
    bool IsInContactWith(std::int32_t objectId) const { return contacts_.count(objectId) != 0; }

    // Registered members: saved, loaded and edited under these names.
    std::int32_t material_type = 1;
    bool Ghost = false;
    bool Grapplable = false;
    bool GrappleCenters = false;
    glm::vec2 collider_scale_ = glm::vec2(0.0f);
    glm::vec3 offset_from_obj = glm::vec3(0.0f);

private:
    // The pass's work on one candidate object; false when this collider went away during the sends.
    bool TestCandidate(GameObject* other);

    glm::vec2 boxSize_ = glm::vec2(1.0f);
    glm::vec3 boxCenter_ = glm::vec3(0.0f, 0.0f, 1.0f);
    std::vector<std::int32_t> pendingContacts_;
    std::set<std::int32_t> contacts_;
    // The CollisionUpdate and DebugDraw of the space the owner stands in when it wakes.
    SpaceSubscription<Events::CollisionUpdate, Events::DebugDraw> subscription_;
};

} // namespace KestrinEngine
