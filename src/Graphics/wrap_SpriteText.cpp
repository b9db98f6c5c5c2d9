// The Lua class SpriteText: font, colour and alpha, the text and its centring.
#include "Graphics/SpriteText.h"

#include "Platform/Lua/LuaBinding.h"

namespace KestrinEngine {

void SpriteText::BindLua(lua_State* L)
{
    Lua::GetGlobalNamespace(L)
        .BeginNamespace("KestrinEngine")
        .DeriveClass<SpriteText, Component>("SpriteText")
        .AddFunction("SetFont", &SpriteText::SetFont)
        .AddFunction("SetAlpha", &SpriteText::SetAlpha)
        .AddFunction("GetAlpha", &SpriteText::GetAlpha)
        .AddFunction("SetTint", &SpriteText::SetTint)
        .AddProperty("Text", &SpriteText::Text)
        .AddProperty("Centered", &SpriteText::centerAlignment_)
        .EndClass()
        .EndNamespace();
}

} // namespace KestrinEngine
