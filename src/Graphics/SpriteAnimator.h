// SpriteAnimator: steps its object's Sprite through a range of sheet cells over time.
// A cell index counts the sheet row by row (row x columns + column). Forward the indices start .. end - 1
// are shown, backward end .. start + 1. It steps on the space's LogicUpdate in the game (unless told not to
// animate) and on EditorLogicUpdate in the editor. An object without a Sprite, or a sheet without columns,
// leaves nothing to animate: the index still moves, no cell is written.
#pragma once

#include "Core/Component.h"
#include "Core/Events.h"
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
    // Registers the Lua class SpriteAnimator, derived from Component (wrap_SpriteAnimator.cpp).
    static void BindLua(lua_State* L);

    void Awake(const Events::Awake* event);
    void OnLogicUpdate(const Events::LogicUpdate* event);
    void OnEditorLogicUpdate(const Events::EditorLogicUpdate* event);

    // Moves the index one place and writes its cell into the sprite.
    void Step();
    // Shows index n at once (the step from n - 1).
    void JumpToFrame(int n);
    // The range becomes one whole sheet row; returns the new end.
    int SetAnimateRow(int row);
    void SetStartFrame(int frame);
    int GetStartFrame() const { return startFrame_; }
    void SetEndFrame(int frame);
    int GetEndFrame() const { return endFrame_; }
    // Steps per second.
    void SetFramerate(float rate) { frameTime_ = 1.0f / rate; }
    float GetFramerate() const { return 1.0f / frameTime_; }
    void SetReverse(bool reverse) { forward_ = !reverse; }
    bool GetReverse() const { return !forward_; }
    int GetCurrentFrame() const { return currentFrame_; }
    float GetTimer() const { return timer_; }

    bool shouldAnimate_ = true;

    // Registered members: saved, loaded and edited under these names.
    std::int32_t startFrame_ = 0;
    std::int32_t endFrame_ = 1;
    float frameTime_ = 1.0f;

private:
    void Advance(double deltaTime);
    int SheetColumns() const;

    float timer_ = 0.0f;
    std::int32_t currentFrame_ = 0;
    bool forward_ = true;
};

} // namespace KestrinEngine
