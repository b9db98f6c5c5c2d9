// The Lua class SpriteAnimator: rate, direction, on/off and the cell range.
#include "Graphics/SpriteAnimator.h"

#include "Platform/Lua/LuaBinding.h"

namespace KestrinEngine {

namespace {

// SetAnimateRow returns the new end in C++; scripts get no result.
void SetAnimateRowFromLua(SpriteAnimator* animator, int row)
{
    animator->SetAnimateRow(row);
}

} // namespace

void SpriteAnimator::BindLua(lua_State* L)
{
    Lua::GetGlobalNamespace(L)
        .BeginNamespace("KestrinEngine")
        .DeriveClass<SpriteAnimator, Component>("SpriteAnimator")
        .AddProperty("Framerate", &SpriteAnimator::GetFramerate, &SpriteAnimator::SetFramerate)
        .AddProperty("ReverseAnimation", &SpriteAnimator::GetReverse, &SpriteAnimator::SetReverse)
        .AddProperty("ShouldAnimate", &SpriteAnimator::shouldAnimate_)
        .AddProperty("StartFrame", &SpriteAnimator::GetStartFrame, &SpriteAnimator::SetStartFrame)
        .AddProperty("EndFrame", &SpriteAnimator::GetEndFrame, &SpriteAnimator::SetEndFrame)
        .AddFunction("SetAnimateRow", &SetAnimateRowFromLua)
        .AddFunction("JumpToFrame", &SpriteAnimator::JumpToFrame)
        .EndClass()
        .EndNamespace();
}

} // namespace KestrinEngine
