// The Lua class KillBox: a hazard's handle, with the Owner and Space of every component, so that scripts
// can tell a hazard by reading an object's KillBox.
#include "Components/KillBox.h"

#include "Platform/Lua/LuaBinding.h"

namespace KestrinEngine {

void KillBox::BindLua(lua_State* L)
{
    Lua::GetGlobalNamespace(L).BeginNamespace("KestrinEngine").DeriveClass<KillBox, Component>("KillBox").EndClass().EndNamespace();
}

} // namespace KestrinEngine
