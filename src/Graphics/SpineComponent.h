// SpineComponent: shows a Spine skeleton at its object and plays its animations.
// It attaches a SpineSkeleton resource, keeps one skeleton instance made from its data, plays the data's
// animations with cross-fades in the logic step (game and editor) while the camera that renders its space
// sees the object, hands animation events to the owner's SoundEmitter, to the skeleton switch and to
// scripts, steers IK constraints for scripts, and rebuilds one mesh per drawn slot that its draw handler
// renders with the texture of the atlas's first page. It subscribes in two stages: Awake on the owner, then
// Draw, LogicUpdate and EditorLogicUpdate on the space.
#pragma once

#include "Core/Component.h"
#include "Core/MemberRegistry.h"
#include "Core/ResourceHandle.h"
#include "Graphics/DrawEvents.h"
#include "Graphics/Mesh.h"
#include "Graphics/SpineSkeleton.h"
#include "Graphics/SpineSlotGeometry.h"
#include "Platform/Lua/LifetimeRegistry.h"
#include "Platform/Skeleton/SpineSkeletonInstance.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace KestrinEngine {

class CameraComponent;
namespace Graphics {
class Shader;
}
namespace Events {
struct Awake;
struct Draw;
struct LogicUpdate;
struct EditorLogicUpdate;
} // namespace Events

// One IK target queued by a script for the next visible update.
struct SpineIKTarget {
    std::string constraintName;
    float x;
    float y;
    float rotation;
};

class SpineComponent : public Component {
public:
    // The skeleton and the animation every new component starts with.
    static constexpr const char* DefaultSkeleton = "side";
    static constexpr const char* DefaultAnimation = "walk3";
    // How long SetSpineData waits for a skeleton to load before it goes on without it.
    static constexpr int LoadWaitSeconds = 30;

    explicit SpineComponent(GameObject* owner);
    ~SpineComponent() override;

    // Takes over the other's settings (an archetype spawn, the editor's duplicate).
    void CopyFrom(const SpineComponent& other);

    static void Register(ComponentRegistration<SpineComponent>& registration);
    // Registers the Lua class SpineComponent, derived from Component (wrap_SpineComponent.cpp).
    static void BindLua(lua_State* L);

    void Awake(const Events::Awake* event);
    void Update(const Events::LogicUpdate* event);
    void EditorUpdate(const Events::EditorLogicUpdate* event);
    // The logic step proper: advance, pose and rebuild the slot meshes.
    void Update(double dt);
    void Draw(const Events::Draw* event);

    // Attaches the named skeleton (waiting for it to load); "None", "" and the attached name change nothing.
    void SetSpineData(const std::string& name);
    void SetAnimation(const std::string& name);
    void BlendIntoAnimation(const char* name, float blendTime);
    void SetAnimationByIndex(unsigned index);
    void SetNextAnimation(const std::string& name) { nextAnimationName_ = name; }
    std::string GetAnimation() const { return currentAnimationName_; }
    std::vector<std::string> GetAnimations() const;
    std::string GetSkeleton() const;
    std::string GetAtlasName() const { return atlasName_; }
    void SetAnimationSpeed(float speed) { speed_ = speed; }
    // Puts the current animation at `time`; the keys before it are not fired.
    void SetAnimationTime(float time)
    {
        animationTime_ = time;
        startKeysPending_ = false;
    }
    void SetAnimated(bool animated) { Animated = animated; }
    void SetMirrored(bool mirrored) { Mirrored = mirrored; }
    void SetTint(float r, float g, float b, float a) { Color = glm::vec4(r, g, b, a); }
    glm::vec4 GetTint() const { return Color; }
    void SetTintVector(glm::vec4 tint) { Color = tint; }

    void SetIKConstraint(std::string name, glm::vec2 position, float rotation);
    glm::vec2 GetIKConstraintPos(std::string name) const;
    glm::vec3 GetBonePosition(std::string name) const;
    glm::vec2 WorldToSpine(const glm::vec3& point) const;
    glm::vec3 SpineToWorld(const glm::vec2& point) const;

    // What tests and tools read.
    const std::vector<Mesh>& GetSlotMeshes() const { return slotMeshes_; }
    const std::vector<SpineSlotGeometry>& GetSlotGeometry() const { return slotGeometry_; }
    spine::Skeleton* GetSkeletonInstance() const { return skeleton_.get(); }
    const spine::Animation* GetCurrentAnimation() const { return currentAnimation_; }
    const spine::Animation* GetPreviousAnimation() const { return previousAnimation_; }
    float GetAnimationTime() const { return animationTime_; }
    float GetBlendTimer() const { return blendTimer_; }
    float GetBlendDuration() const { return blendDuration_; }
    const glm::mat4& GetSpineToWorld() const { return spineToWorld_; }

    // Registered members: saved, loaded and edited under these names.
    bool Animated = false;
    bool Mirrored = false;
    glm::vec2 offset = glm::vec2(0.0f);
    std::string atlasName_ = "side";
    std::int32_t indexOfAnimation_ = 0;
    float size = 0.0f;
    glm::vec4 Color = glm::vec4(1.0f, 1.0f, 1.0f, 1.0f);

private:
    void ApplyAnimations(float lastTime, float lastPreviousTime, std::vector<spine::Event>& events);
    void HandleEvents(const std::vector<spine::Event>& events);
    void StartNextAnimation();
    void ApplyIKTargets();
    void BuildSlotMeshes();
    void ReleaseSlotMeshes();
    // True unless the camera that last drew this component's space is known, alive, and does not see it.
    bool SeenByCamera() const;
    float OwnerDepth() const;

    std::vector<Mesh> slotMeshes_;
    std::vector<SpineSlotGeometry> slotGeometry_;
    std::list<SpineIKTarget> ikTargets_;
    Graphics::Shader* shader_ = nullptr;
    ResourceHandle<SpineSkeleton> skeletonResource_;
    const spine::SkeletonData* skeletonData_ = nullptr;
    std::unique_ptr<spine::Skeleton> skeleton_;
    const spine::Atlas* atlas_ = nullptr;
    std::string currentAnimationName_;
    std::string nextAnimationName_;
    const spine::Animation* currentAnimation_ = nullptr;
    const spine::Animation* previousAnimation_ = nullptr;
    float blendTimer_ = 1.0f;
    float blendDuration_ = 1.0f;
    float speed_ = 1.0f;
    float shaderTime_ = 0.0f;
    float animationTime_ = 0.01f;
    float previousAnimationTime_ = 0.01f;
    // The current animation has not advanced since it started: its first advance also fires the events
    // keyed at its very start, which a pass from the start time itself would leave out.
    bool startKeysPending_ = false;
    glm::mat4 worldToSpine_ = glm::mat4(1.0f);
    glm::mat4 spineToWorld_ = glm::mat4(1.0f);
    // The camera of the last Draw this component received: the one that renders its space.
    const CameraComponent* cullingCamera_ = nullptr;
    Lua::LifetimeRegistry::Stamp cullingCameraStamp_;
};

} // namespace KestrinEngine
