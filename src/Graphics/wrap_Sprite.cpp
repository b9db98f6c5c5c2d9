// The Lua class Sprite: mirror flag, sheet size and cell, tint (read as a copy), texture.
#include "Graphics/Sprite.h"

#include "Platform/Lua/LuaBinding.h"

namespace KestrinEngine {

void Sprite::BindLua(lua_State* L)
{
    Lua::GetGlobalNamespace(L)
        .BeginNamespace("KestrinEngine")
        .DeriveClass<Sprite, Component>("Sprite")
        .AddProperty("MirrorX", &Sprite::mirrorX)
        .AddProperty("FramesX", &Sprite::GetFramesX, &Sprite::SetFramesX)
        .AddProperty("FramesY", &Sprite::GetFramesY, &Sprite::SetFramesY)
        .AddProperty("CurFrameX", &Sprite::CurFrameX)
        .AddProperty("CurFrameY", &Sprite::CurFrameY)
        .AddProperty("Tint", &Sprite::GetTint, &Sprite::SetTintVector)
        .AddFunction("SetTexture", &Sprite::SetTexture)
        .AddFunction("SetFrames", &Sprite::SetFrames)
        .AddFunction("SetAlpha", &Sprite::SetAlpha)
        .AddFunction("SetTint", &Sprite::SetTint)
        .EndClass()
        .EndNamespace();
}

} // namespace KestrinEngine
