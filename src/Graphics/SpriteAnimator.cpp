// SpriteAnimator.
#include "Graphics/SpriteAnimator.h"

#include "Core/GameObject.h"
#include "Graphics/Sprite.h"

namespace KestrinEngine {

SpriteAnimator::SpriteAnimator(GameObject* owner)
    : Component(owner)
{
    // The range starts as the whole first row of the sheet.
    if (const Sprite* sprite = owner ? owner->GetComponent<Sprite>() : nullptr)
        endFrame_ = sprite->framesX;
}

SpriteAnimator::~SpriteAnimator() = default;

void SpriteAnimator::CopyFrom(const SpriteAnimator& other)
{
    startFrame_ = other.startFrame_;
    endFrame_ = other.endFrame_;
    frameTime_ = other.frameTime_;
}

void SpriteAnimator::Register(ComponentRegistration<SpriteAnimator>& registration)
{
    registration.Member<VariableKind::Int>("startFrame_", &SpriteAnimator::startFrame_);
    registration.Member<VariableKind::Int>("endFrame_", &SpriteAnimator::endFrame_);
    registration.Member<VariableKind::Float>("frameTime_", &SpriteAnimator::frameTime_);
    registration.Requires("Sprite");
}

} // namespace KestrinEngine
