// The Lua class Texture: textures a script builds outside the resource manager and reloads itself.
#include "Graphics/Texture.h"

#include "Platform/Lua/LuaBinding.h"

namespace KestrinEngine {

void Texture::BindLua(lua_State* L)
{
    Lua::GetGlobalNamespace(L)
        .BeginNamespace("KestrinEngine")
        .BeginClass<Texture>("Texture")
        .AddStaticFunction("BuildTexture", &Texture::BuildTexture)
        .AddFunction("Load", &Texture::Load)
        .EndClass()
        .EndNamespace();
}

} // namespace KestrinEngine
