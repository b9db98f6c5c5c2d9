// SpineComponent: attaching skeletons, the animation step, events, IK, slot meshes and the draw.
#include "Graphics/SpineComponent.h"

#include "AudioEngine/SoundEmitter.h"
#include "Core/EventListener.h"
#include "Core/GameException.h"
#include "Core/GameObject.h"
#include "Core/Messages.h"
#include "Core/ResourceManager.h"
#include "Core/SpaceSubscription.h"
#include "Core/Transform.h"
#include "Graphics/CameraComponent.h"
#include "Graphics/DrawEvents.h"
#include "Graphics/GLError.h"
#include "Graphics/Shader.h"
#include "Graphics/SpriteUniforms.h"
#include "Graphics/Texture.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace KestrinEngine {

namespace {

// Poses a skeleton in the logic step and leaves the result as slot meshes for the draw handler.
// Update(double) works in a fixed order: refresh the matrices, reset the pose, advance the clocks,
// apply animations, handle their events, start a queued animation, apply IK, compute world bones,
// rebuild the meshes. Draw renders those meshes and remembers its camera, which later updates use
// to skip unseen objects. The animation pointers refer into the attached skeleton data and are not
// owned here, so attaching other data has to look them up again.
constexpr const char* SwitchSkeletonEvent = "switch_skeleton";
// SetAnimation ends a fade at once: a ratio this far above 1 applies only the new animation.
constexpr float NoFadeTimer = 10.0f;

using SpineSubscription = SpaceSubscription<Events::Draw, Events::LogicUpdate, Events::EditorLogicUpdate>;

} // namespace

SpineComponent::SpineComponent(GameObject* owner) : Component(owner)
{
    // The member initializer already holds the default skeleton's name, and SetSpineData returns
    // early for a name equal to atlasName_. Without this clear the default skeleton would not be
    // attached.
    atlasName_.clear();
    SpineSubscription::SubscribeAwake<&SpineComponent::Awake>(this);
    Color = glm::vec4(1.0f);
    SetSpineData(DefaultSkeleton);
    if (gResourceManager)
        shader_ = gResourceManager->GetShader("minimal");
    if (skeleton_)
        skeleton_->SetBonesToSetupPose();
    // Without resources at all (tools, tests of other parts) there is nothing to look the animation up in.
    if (skeletonResource_)
        SetAnimation(DefaultAnimation);
    // These values come last because SetSpineData and SetAnimation above change some of them, such
    // as setting the clock to 0. The start keys stay pending, so beginning at 0.01 does not lose
    // events keyed at 0.
    nextAnimationName_.clear();
    speed_ = 1.0f;
    animationTime_ = 0.01f;
    previousAnimationTime_ = 0.01f;
    startKeysPending_ = true;
    shaderTime_ = 0.0f;
}

SpineComponent::~SpineComponent()
{
    // The handlers are detached before the meshes they use are released.
    SpineSubscription::UnsubscribeFrom(space_, this);
    ReleaseSlotMeshes();
}

void SpineComponent::CopyFrom(const SpineComponent& other)
{
    Animated = other.Animated;
    Mirrored = other.Mirrored;
    offset = other.offset;
    size = other.size;
    shader_ = other.shader_;
    // The skeleton has to be attached before the animation is chosen: SetAnimation searches the
    // attached data, and SetSpineData may itself start the animation at index 1, which the next
    // call then replaces.
    SetSpineData(other.atlasName_);
    SetAnimation(other.currentAnimationName_);
}

void SpineComponent::Register(ComponentRegistration<SpineComponent>& registration)
{
    registration.Member<VariableKind::Bool>("Animated", &SpineComponent::Animated);
    registration.Member<VariableKind::Bool>("Mirrored", &SpineComponent::Mirrored);
    registration.Member<VariableKind::Vec2>("offset", &SpineComponent::offset);
    registration.Member<VariableKind::String>("atlasName_", &SpineComponent::atlasName_);
    registration.Member<VariableKind::Int>("indexOfAnimation_", &SpineComponent::indexOfAnimation_);
    registration.Member<VariableKind::Float>("size", &SpineComponent::size);
    registration.Member<VariableKind::Vec4>("Color", &SpineComponent::Color);
    registration.Requires("Transform");
}

void SpineComponent::Awake(const Events::Awake*)
{
    using LogicHandler = void (SpineComponent::*)(const Events::LogicUpdate*);
    // Update is overloaded, so the typed pointer picks the LogicUpdate handler; the bare name
    // would be ambiguous as a template argument.
    constexpr LogicHandler onLogicUpdate = &SpineComponent::Update;
    SpineSubscription::SubscribeTo<&SpineComponent::Draw, onLogicUpdate, &SpineComponent::EditorUpdate>(space_, this);
}

void SpineComponent::Update(const Events::LogicUpdate* event)
{
    Update(event->DeltaTime);
}

void SpineComponent::EditorUpdate(const Events::EditorLogicUpdate* event)
{
    Update(event->deltaTime);
}

void SpineComponent::SetSpineData(const std::string& name)
{
    if (name == atlasName_ || name == "None" || name.empty())
        return;
    // The name is stored before anything is loaded, so it remains readable and saveable when no
    // skeleton comes of it. The instance goes before the data pointers because it was built from
    // that data.
    atlasName_ = name;
    skeleton_.reset();
    skeletonData_ = nullptr;
    atlas_ = nullptr;
    // Programs without resources (tools, tests of other parts) get components without a skeleton.
    if (!gResourceManager) {
        skeletonResource_.Release();
        return;
    }
    SpineSkeleton* resource = gResourceManager->GetResourceByName<SpineSkeleton>(name);
    skeletonResource_.Set(resource);
    if (!resource)
        throw GameException("Spine Data managed to be null????", "SetSpineData", "", "SpineComponent", 328, false,
                            true);

    if (!resource->IsLoaded()) {
        // One message, then a wait that sleeps until a loader worker marks the skeleton loaded.
        if (space_)
            LogMessage("Waiting for spine data! " + name, Warning);
        // Blocks the calling thread until the load ends or the limit passes. On a timeout the
        // component stays without instance, data and atlas, which Update and Draw both allow for.
        if (!resource->WaitUntilLoaded(std::chrono::seconds(LoadWaitSeconds))) {
            LogMessage("Spine data did not load in time: " + name, Error);
            return;
        }
    }

    skeletonData_ = resource->GetSkeletonData();
    atlas_ = resource->GetAtlas();
    // Animations of the old data must never be applied to an instance of the new one.
    previousAnimation_ = nullptr;
    // An animation of the same name in the new data carries on, otherwise this becomes null. With
    // two or more animations the one at index 1 then takes over: coming from "walk3" to data
    // holding "idle" and "run", the lookup gives null and "run" starts. Data with a single
    // animation of another name stays without a current one until a caller sets it.
    currentAnimation_ = skeletonData_ ? skeletonData_->FindAnimation(currentAnimationName_) : nullptr;
    if (!skeletonData_)
        return;
    skeleton_ = std::make_unique<spine::Skeleton>(*skeletonData_);
    if (skeletonData_->animations.size() >= 2)
        SetAnimation(skeletonData_->animations[1]->GetName());
}

// Switches without a fade. Asking for the animation already playing does not restart it, and an
// unknown name is logged and leaves the current one running. The timer of 10 over a duration of 1
// gives ApplyAnimations a ratio of 10, well past the end of a fade.
void SpineComponent::SetAnimation(const std::string& name)
{
    if (currentAnimation_ && currentAnimation_->GetName() == name)
        return;
    const spine::Animation* found = skeletonData_ ? skeletonData_->FindAnimation(name) : nullptr;
    if (!found) {
        LogMessage("Tried to use non-existent animation: " + name, Error);
        return;
    }
    previousAnimation_ = currentAnimation_;
    currentAnimation_ = found;
    currentAnimationName_ = name;
    animationTime_ = 0.0f;
    startKeysPending_ = true;
    blendTimer_ = NoFadeTimer;
    blendDuration_ = 1.0f;
}

// Starts a cross-fade from the current animation, or a plain start when there is none to fade
// from. A null name counts as an empty one, and naming the current animation leaves its clock and
// any running fade untouched.
void SpineComponent::BlendIntoAnimation(const char* name, float blendTime)
{
    const std::string wanted = name ? name : "";
    if (!currentAnimation_) {
        SetAnimation(wanted);
        return;
    }
    if (currentAnimation_->GetName() == wanted)
        return;
    previousAnimation_ = currentAnimation_;
    const spine::Animation* found = skeletonData_ ? skeletonData_->FindAnimation(wanted) : nullptr;
    if (!found)
        return;
    currentAnimation_ = found;
    // The fade is measured in animation time, since Update adds speed_ * dt to the timer. A
    // blendTime of 0.4 at speed 2 therefore lasts about 0.2 seconds.
    blendTimer_ = 0.0f;
    blendDuration_ = blendTime;
    previousAnimationTime_ = animationTime_;
    animationTime_ = 0.0f;
    startKeysPending_ = true;
}

void SpineComponent::SetAnimationByIndex(unsigned index)
{
    // Without skeleton data the index cannot be checked: it is kept, so a level saved again keeps it too.
    if (!skeletonData_) {
        indexOfAnimation_ = static_cast<std::int32_t>(index);
        return;
    }
    // The index is unsigned, so a negative number converted by a caller becomes very large and is
    // refused here too.
    if (index >= skeletonData_->animations.size()) {
        LogMessage("Tried to use non-existent animation index: " + std::to_string(index), Error);
        return;
    }
    previousAnimation_ = currentAnimation_;
    currentAnimation_ = skeletonData_->animations[index].get();
    currentAnimationName_ = currentAnimation_->GetName();
    indexOfAnimation_ = static_cast<std::int32_t>(index);
    animationTime_ = 0.0f;
    startKeysPending_ = true;
}

// Looks the resource up by atlasName_ and gives an empty list while it is still loading, because
// its names may be read only after IsLoaded.
std::vector<std::string> SpineComponent::GetAnimations() const
{
    if (!gResourceManager)
        return {};
    const SpineSkeleton* resource = gResourceManager->GetResource<SpineSkeleton>(0, atlasName_);
    return resource && resource->IsLoaded() ? resource->GetAnimationNames() : std::vector<std::string>();
}

// Reports the resource actually held, which can differ from GetAtlasName: without a resource
// manager the name is stored but the handle is empty.
std::string SpineComponent::GetSkeleton() const
{
    return skeletonResource_ ? skeletonResource_->GetName() : std::string();
}

// Queues the target in skeleton units, undoing the 1/size scale that Update puts into the matrix:
// with size 100, position (0.5, 1) is stored as (50, 100). Targets wait in the queue while the
// object is out of view and are used up by the next update that reaches the IK step.
void SpineComponent::SetIKConstraint(std::string name, glm::vec2 position, float rotation)
{
    ikTargets_.push_back(SpineIKTarget{std::move(name), position.x * size, position.y * size, rotation});
}

// Returns the target bone's own x and y in skeleton units, without dividing by size, so the result
// is not in the units SetIKConstraint takes. An unknown constraint and a real position of (0, 0)
// look the same to the caller.
glm::vec2 SpineComponent::GetIKConstraintPos(std::string name) const
{
    const spine::IkConstraint* constraint = skeleton_ ? skeleton_->FindIkConstraint(name) : nullptr;
    if (!constraint || !constraint->GetTarget())
        return glm::vec2(0.0f);
    return glm::vec2(constraint->GetTarget()->x, constraint->GetTarget()->y);
}

// Uses the bones and the matrix of the last update that ran in full, so the answer lags behind an
// object that has moved since or is out of view. An unknown bone gives the zero vector.
glm::vec3 SpineComponent::GetBonePosition(std::string name) const
{
    const spine::Bone* bone = skeleton_ ? skeleton_->FindBone(name) : nullptr;
    if (!bone)
        return glm::vec3(0.0f);
    return glm::vec3(spineToWorld_ * glm::vec4(bone->worldX, bone->worldY, OwnerDepth(), 1.0f));
}

glm::vec2 SpineComponent::WorldToSpine(const glm::vec3& point) const
{
    return glm::vec2(worldToSpine_ * glm::vec4(point, 0.0f));
}

glm::vec3 SpineComponent::SpineToWorld(const glm::vec2& point) const
{
    return glm::vec3(spineToWorld_ * glm::vec4(point.x, point.y, OwnerDepth(), 0.0f));
}

float SpineComponent::OwnerDepth() const
{
    const Transform* transform = owner_ ? owner_->GetComponent<Transform>() : nullptr;
    return transform ? transform->translation_.z : 0.0f;
}

bool SpineComponent::SeenByCamera() const
{
    // The stamp is checked before the pointer is used, since the camera may have been destroyed
    // after the Draw that recorded it. Before the first Draw the object counts as seen, so its
    // first meshes can be built.
    if (!cullingCamera_ || !Lua::LifetimeRegistry::IsAlive(cullingCameraStamp_))
        return true;
    const Transform* transform = owner_ ? owner_->GetComponent<Transform>() : nullptr;
    return !transform || cullingCamera_->IsVisible(*transform);
}

void SpineComponent::Update(double dt)
{
    // The fade timer advances before the visibility test, so a fade runs out even while the object
    // is unseen. The animation clocks below stand still during that time, no events fire, and the
    // last meshes are kept.
    blendTimer_ = static_cast<float>(blendTimer_ + speed_ * dt);
    if (!SeenByCamera())
        return;
    Transform* transform = owner_ ? owner_->GetComponent<Transform>() : nullptr;
    if (!transform)
        return;

    // The skeleton is scaled first and then moved, so offset is in object units and not divided by
    // size. With size 100, a point 200 units up lands 2 above the offset. A size of 0 or less
    // means no scaling, which also avoids the division by zero.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), glm::vec3(offset, 0.0f));
    if (size > 0.0f)
        local = local * glm::scale(glm::mat4(1.0f), glm::vec3(1.0f / size, 1.0f / size, 1.0f));
    const glm::mat4 objectToWorld = transform->GetMatrix();
    spineToWorld_ = objectToWorld * local;
    // The inverse of a product is the product of the inverses in reverse order, so this is exactly
    // the inverse of spineToWorld_. Change both together.
    worldToSpine_ = glm::inverse(local) * glm::inverse(objectToWorld);

    if (!skeleton_) {
        ReleaseSlotMeshes();
        return;
    }
    // The instance stays at its own origin because spineToWorld_ does the placing; a position here
    // would be added on top of it.
    skeleton_->x = 0.0f;
    skeleton_->y = 0.0f;
    skeleton_->flipX = Mirrored;
    skeleton_->flipY = false;
    // The pose starts from the setup pose every time, so it does not depend on how long an animation ran.
    skeleton_->SetToSetupPose();

    // The times before the advance are kept because animations are applied over an interval, and
    // events are collected from the keys inside it. When Animated is off both ends are equal: the
    // pose is still applied, but time stands still.
    const float lastTime = animationTime_;
    const float lastPreviousTime = previousAnimationTime_;
    if (Animated) {
        shaderTime_ = static_cast<float>(shaderTime_ + speed_ * dt);
        animationTime_ = static_cast<float>(animationTime_ + speed_ * dt);
    }
    // The first advance of an animation starts below its start, so the events keyed at time 0 fire too.
    float currentFrom = lastTime;
    if (startKeysPending_ && animationTime_ > lastTime) {
        currentFrom = -1.0f;
        // Cleared only once time has really moved forward, so a paused component or a zero dt
        // keeps the start events waiting. A first step of 0.016 from time 0 then covers -1 to
        // 0.016.
        startKeysPending_ = false;
    }
    std::vector<spine::Event> events;
    ApplyAnimations(currentFrom, lastPreviousTime, events);
    skeleton_->time = static_cast<float>(skeleton_->time + dt * speed_);
    // Events come before the remaining steps because a handler can replace skeleton_; the steps
    // below then work on the new instance.
    if (!events.empty())
        HandleEvents(events);
    // An event may have switched to skeleton data that could not be read.
    if (!skeleton_) {
        ReleaseSlotMeshes();
        return;
    }
    StartNextAnimation();
    // Targets write local bone values, so they must follow the animations, which would overwrite
    // them, and precede UpdateWorldTransform, which carries them into the world pose the meshes
    // are built from.
    ApplyIKTargets();
    skeleton_->UpdateWorldTransform();
    BuildSlotMeshes();
}

void SpineComponent::ApplyAnimations(float lastTime, float lastPreviousTime, std::vector<spine::Event>& events)
{
    if (!currentAnimation_)
        return;
    const float ratio = blendTimer_ / blendDuration_;
    // A fade needs a previous animation and a ratio below 0.99; from there on the current
    // animation is applied alone. The NaN test covers a timer and a duration that are both 0,
    // where the division has no value.
    const bool fading = !std::isnan(ratio) && ratio <= 1.0f && std::max(0.0f, ratio) < 0.99f && previousAnimation_;
    if (!fading) {
        currentAnimation_->Apply(*skeleton_, lastTime, animationTime_, true, &events, 1.0f);
        return;
    }
    // The two weights add up to 1: a timer of 0.1 over a duration of 0.4 gives the new animation
    // 0.25 and the old one 0.75. Both passes collect into the same event list, so keys of the
    // outgoing animation can still fire.
    const float weight = std::max(0.0f, ratio);
    previousAnimationTime_ = animationTime_;
    currentAnimation_->Apply(*skeleton_, lastTime, animationTime_, true, &events, weight);
    previousAnimation_->Apply(*skeleton_, lastPreviousTime, previousAnimationTime_, true, &events, 1.0f - weight);
}

// Passes each event to the sound emitter, the skeleton switch and the owner's listeners. All
// sounds are requested first, before a switch can change the skeleton.
void SpineComponent::HandleEvents(const std::vector<spine::Event>& events)
{
    // The list is this update's own copy: a skeleton switch below replaces the instance, never the list, and
    // the event definitions belong to skeleton data that lives until shutdown.
    if (SoundEmitter* emitter = owner_ ? owner_->GetComponent<SoundEmitter>() : nullptr)
        for (const spine::Event& event : events)
            emitter->PlaySoundEvent(event.data->name);
    for (const spine::Event& event : events) {
        const spine::EventData& definition = *event.data;
        if (definition.name == SwitchSkeletonEvent) {
            // The text splits at its first dash: "hero-run-fast" means skeleton "hero" and
            // animation "run-fast". Without a dash the whole text serves as both names. An empty
            // skeleton part, as in "-run", keeps the attached skeleton and changes just the
            // animation.
            const std::size_t dash = event.stringValue.find('-');
            const std::string skeleton =
                dash == std::string::npos ? event.stringValue : event.stringValue.substr(0, dash);
            const std::string animation =
                dash == std::string::npos ? event.stringValue : event.stringValue.substr(dash + 1);
            SetSpineData(skeleton);
            SetAnimation(animation);
        }
        // Switch events are sent on as well, after the switch, so listeners already find the new
        // skeleton. The values come from the event's definition, while the switch above reads the
        // string of the event itself.
        Events::GenericEvent generic;
        generic.Name = definition.name;
        generic.StringValue = definition.stringValue;
        generic.IntValue = definition.intValue;
        generic.FloatValue = definition.floatValue;
        generic.BoolValue = false;
        Events::SendEvent(owner_, generic);
    }
}

// Starts the queued animation near the end of the current one, without a fade. The pose of this
// update is already applied, so the new animation first shows in the next one.
void SpineComponent::StartNextAnimation()
{
    if (nextAnimationName_.empty() || !currentAnimation_)
        return;
    const float duration = currentAnimation_->GetDuration();
    const float time = animationTime_;
    // Besides skipping the first half, this ensures that time is above 0 before it divides below.
    if (!(time > 0.5f * duration))
        return;
    const float ratio = (duration - 0.2f) / time;
    const float nearest = std::round(ratio);
    // The ratio has to lie within 0.01 of a whole number. For a duration of 1 that is met around
    // time 0.8, from about 0.792 to 0.808; at 0.7 the ratio is 1.14 and the queued name keeps
    // waiting.
    if (nearest < ratio + 0.01f && nearest > ratio - 0.01f) {
        SetAnimation(nextAnimationName_);
        // Cleared even when SetAnimation did not find the name, so the error is logged once and
        // not again in later updates.
        nextAnimationName_.clear();
    }
}

void SpineComponent::ApplyIKTargets()
{
    for (const SpineIKTarget& target : ikTargets_) {
        spine::IkConstraint* constraint = skeleton_->FindIkConstraint(target.constraintName);
        if (!constraint || !constraint->GetTarget())
            continue;
        spine::Bone& bone = *constraint->GetTarget();
        bone.x = target.x;
        bone.y = target.y;
        bone.rotation = target.rotation;
        constraint->Apply();
    }
    // A target lasts for one update, because the next one starts again from the setup pose.
    // Callers that want to hold a constraint must queue it each time; names that match nothing are
    // dropped here as well.
    ikTargets_.clear();
}

// Both lists are emptied together because mesh i is always uploaded from geometry i.
void SpineComponent::ReleaseSlotMeshes()
{
    for (Mesh& mesh : slotMeshes_)
        mesh.Release();
    slotMeshes_.clear();
    slotGeometry_.clear();
}

void SpineComponent::BuildSlotMeshes()
{
    // The old meshes go first, since the slots and their vertex counts can differ from one pose to
    // the next.
    ReleaseSlotMeshes();
    slotGeometry_ = SpineSlotGeometry::Build(*skeleton_, OwnerDepth());
    slotMeshes_.resize(slotGeometry_.size());
    for (std::size_t i = 0; i < slotGeometry_.size(); ++i) {
        const SpineSlotGeometry& geometry = slotGeometry_[i];
        slotMeshes_[i].Upload(geometry.vertices.data(), static_cast<int>(geometry.vertices.size()),
                              geometry.indices.data(), static_cast<int>(geometry.indices.size()));
    }
    KESTRIN_CHECK_GL();
}

void SpineComponent::Draw(const Events::Draw* event)
{
    const CameraComponent* camera = event ? event->camera : nullptr;
    if (camera) {
        // Recorded before the early returns below, so culling also works for a component that has
        // nothing to draw. If several cameras draw the space, the last one decides.
        cullingCamera_ = camera;
        cullingCameraStamp_ = Lua::LifetimeRegistry::Current(camera);
    }
    // Without an atlas page there is no texture to draw with.
    if (!atlas_ || atlas_->GetPages().empty() || !camera)
        return;
    glActiveTexture(GL_TEXTURE0);
    // The page stores its texture as an untyped pointer that the page loader in SpineSkeleton.cpp
    // fills with a Texture or null, so the cast must name that same type.
    if (auto* texture = static_cast<Texture*>(atlas_->GetPages().front()->rendererObject))
        texture->Bind();
    KESTRIN_CHECK_GL();
    if (!shader_)
        return;
    shader_->Use();
    SpriteUniforms uniforms;
    // The matrix and the slot meshes stem from the same update, so they fit together even when the
    // object has moved since.
    uniforms.objectToWorld = spineToWorld_;
    uniforms.worldToScreen = camera->GetWorldToScreen();
    uniforms.playerWorldPosition = camera->GetViewPosition();
    uniforms.texOffset = glm::vec2(0.0f);
    uniforms.mirrorX = 0; // the skeleton's flip mirrors it
    uniforms.frameSize = glm::vec2(1.0f);
    uniforms.tint = Color;
    uniforms.time = shaderTime_;
    uniforms.Apply(*shader_);
    KESTRIN_CHECK_GL();
    // The meshes are drawn in the order in which the geometry was built, so reordering the list
    // would change which slots overlap others.
    for (Mesh& mesh : slotMeshes_) {
        mesh.built_ = true;
        mesh.Draw();
    }
    KESTRIN_CHECK_GL();
}

} // namespace KestrinEngine
