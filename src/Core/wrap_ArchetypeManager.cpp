// The Lua class "Archetype": scripts spawn copies of archetypes through the global of that name.
#include "Core/ArchetypeManager.h"

#include "Core/GameObject.h"
#include "Platform/Lua/LuaBinding.h"

namespace KestrinEngine {

void ArchetypeManager::BindLua(lua_State* L)
{
    Lua::GetGlobalNamespace(L)
        .BeginNamespace("KestrinEngine")
        .BeginClass<ArchetypeManager>("Archetype")
        .AddFunction("Spawn", &ArchetypeManager::Spawn)
        .EndClass()
        .EndNamespace();
}

} // namespace KestrinEngine
