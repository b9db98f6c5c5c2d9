// The Lua class BoxColliderComp: the ghost flag, the material and the collider's scale and offset.
#include "Components/BoxColliderComp.h"

#include "Platform/Lua/LuaBinding.h"

namespace KestrinEngine {

void BoxColliderComp::BindLua(lua_State* L)
{
    Lua::GetGlobalNamespace(L)
        .BeginNamespace("KestrinEngine")
        .DeriveClass<BoxColliderComp, Component>("BoxColliderComp")
        .AddProperty("Ghost", &BoxColliderComp::Ghost)
        .AddProperty("Material", &BoxColliderComp::material_type)
        .AddFunction("SetColliderScale", &BoxColliderComp::SetColliderScale)
        .AddFunction("GetColliderScale", &BoxColliderComp::GetColliderScale)
        .AddFunction("GetOffset", &BoxColliderComp::GetOffset)
        .EndClass()
        .EndNamespace();
}

} // namespace KestrinEngine
