// SpriteAnimator: the step, the timers and the range setters.
#include "Graphics/SpriteAnimator.h"

#include "Core/GameObject.h"
#include "Core/SpaceSubscription.h"
#include "Graphics/Sprite.h"

namespace KestrinEngine {

namespace {

using UpdateSubscription = SpaceSubscription<Events::LogicUpdate, Events::EditorLogicUpdate>;

} // namespace

// The end is exclusive when playing forward, so a sheet of 4 columns gives the range 0 to 4 and
// shows cells 0 to 3. The count is read once, here: the Sprite must already be on the owner, and
// later changes to its columns do not move the range. Without a Sprite the end stays 1.
SpriteAnimator::SpriteAnimator(GameObject* owner) : Component(owner)
{
    // The range starts as the whole first row of the sheet.
    if (const Sprite* sprite = owner ? owner->GetComponent<Sprite>() : nullptr)
        endFrame_ = sprite->framesX;
    UpdateSubscription::SubscribeAwake<&SpriteAnimator::Awake>(this);
}

SpriteAnimator::~SpriteAnimator()
{
    UpdateSubscription::UnsubscribeFrom(space_, this);
}

// The running state is copied along with the settings, so the copy goes on from the same index and
// timer. No cell is written until its next Step.
void SpriteAnimator::CopyFrom(const SpriteAnimator& other)
{
    startFrame_ = other.startFrame_;
    endFrame_ = other.endFrame_;
    frameTime_ = other.frameTime_;
    timer_ = other.timer_;
    currentFrame_ = other.currentFrame_;
    shouldAnimate_ = other.shouldAnimate_;
    forward_ = other.forward_;
}

void SpriteAnimator::Register(ComponentRegistration<SpriteAnimator>& registration)
{
    registration.Member<VariableKind::Int>("startFrame_", &SpriteAnimator::startFrame_);
    registration.Member<VariableKind::Int>("endFrame_", &SpriteAnimator::endFrame_);
    registration.Member<VariableKind::Float>("frameTime_", &SpriteAnimator::frameTime_);
    registration.Requires("Sprite");
}

void SpriteAnimator::Awake(const Events::Awake*)
{
    UpdateSubscription::SubscribeTo<&SpriteAnimator::OnLogicUpdate, &SpriteAnimator::OnEditorLogicUpdate>(space_, this);
}

void SpriteAnimator::OnLogicUpdate(const Events::LogicUpdate* event)
{
    if (shouldAnimate_)
        Advance(event->DeltaTime);
}

void SpriteAnimator::OnEditorLogicUpdate(const Events::EditorLogicUpdate* event)
{
    Advance(event->deltaTime);
}

void SpriteAnimator::Advance(double deltaTime)
{
    // One step at most per update: time beyond the step is dropped, not carried over.
    timer_ += static_cast<float>(deltaTime);
    // The comparison is strict. With a frame time of 0.5 and updates of 0.2, the timer reads 0.2,
    // 0.4, then 0.6, and the third update steps.
    if (timer_ > frameTime_)
        Step();
}

int SpriteAnimator::SheetColumns() const
{
    const Sprite* sprite = owner_ ? owner_->GetComponent<Sprite>() : nullptr;
    return sprite ? sprite->framesX : 0;
}

void SpriteAnimator::Step()
{
    if (forward_) {
        ++currentFrame_;
        // With start 0 and end 4, index 3 becomes 4 and wraps to 0. In reverse, index 1 becomes 0
        // and wraps to 4.
        if (currentFrame_ >= endFrame_)
            currentFrame_ = startFrame_;
    } else {
        --currentFrame_;
        if (currentFrame_ <= startFrame_)
            currentFrame_ = endFrame_;
    }
    // Reset here as well as in JumpToFrame, so a direct call to Step also begins a full frame
    // time.
    timer_ = 0.0f;
    Sprite* sprite = owner_ ? owner_->GetComponent<Sprite>() : nullptr;
    // Guards the division below; the index and timer have already moved on.
    if (!sprite || sprite->framesX == 0)
        return;
    // Index 6 on a sheet of 4 columns is column 2, row 1.
    sprite->CurFrameX = currentFrame_ % sprite->framesX;
    sprite->CurFrameY = currentFrame_ / sprite->framesX;
}

void SpriteAnimator::JumpToFrame(int n)
{
    timer_ = 0.0f;
    currentFrame_ = n - 1;
    Step();
}

int SpriteAnimator::SetAnimateRow(int row)
{
    const int columns = SheetColumns();
    // Row 2 of a 4-column sheet gives start 8 and end 11. The current index is left alone.
    startFrame_ = row * columns;
    endFrame_ = startFrame_ + columns - 1;
    return endFrame_;
}

void SpriteAnimator::SetStartFrame(int frame)
{
    startFrame_ = frame;
    // Keeps the index from lying below the new start; the sprite's cell changes only at the next
    // Step.
    if (currentFrame_ < frame)
        currentFrame_ = frame;
}

void SpriteAnimator::SetEndFrame(int frame)
{
    endFrame_ = frame;
    if (currentFrame_ > frame)
        currentFrame_ = frame;
}

} // namespace KestrinEngine
