// The Lua class ParticleSystem: switching emission on and off and the settings scripts change at run time.
#include "Graphics/ParticleSystem.h"

#include "Platform/Lua/LuaBinding.h"

namespace KestrinEngine {

void ParticleSystem::BindLua(lua_State* L)
{
    Lua::GetGlobalNamespace(L)
        .BeginNamespace("KestrinEngine")
        .DeriveClass<ParticleSystem, Component>("ParticleSystem")
        .AddFunction("Enable", &ParticleSystem::Enable)
        .AddFunction("Disable", &ParticleSystem::Disable)
        .AddFunction("SetEmitRate", &ParticleSystem::SetEmitRate)
        .AddFunction("SetLifeTime", &ParticleSystem::SetLifeTime)
        .AddFunction("SetColorStart", &ParticleSystem::SetColorStart)
        .AddFunction("SetColorEnd", &ParticleSystem::SetColorEnd)
        .AddFunction("SetVelocityMax", &ParticleSystem::SetVelocityMax)
        .AddFunction("SetVelocityMin", &ParticleSystem::SetVelocityMin)
        .EndClass()
        .EndNamespace();
}

} // namespace KestrinEngine
