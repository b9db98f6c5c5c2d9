// Namespace tables of the binding layer.
#include "Platform/Lua/LuaNamespace.h"

namespace KestrinEngine::Lua {

Namespace Namespace::Global(lua_State* L)
{
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    return Namespace(LuaRef::PopFrom(L), nullptr);
}

Namespace Namespace::BeginNamespace(const char* name) const
{
    lua_State* L = State();
    table_.Push();
    lua_getfield(L, -1, name);
    // Any non-table value found under this name is replaced by the new table.
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        PushNewNamespaceTable(L);
        lua_pushstring(L, name);
        lua_pushvalue(L, -2);
        // The stack is parent, child, name, child here, so -4 is the parent; the rawset leaves
        // parent and child.
        lua_rawset(L, -4);
    }
    LuaRef child = LuaRef::PopFrom(L);
    lua_pop(L, 1);
    // The child owns a copy of this namespace, so chained calls on temporaries stay valid.
    return Namespace(std::move(child), std::make_shared<const Namespace>(*this));
}

Namespace Namespace::EndNamespace() const
{
    return parent_ ? *parent_ : *this;
}

} // namespace KestrinEngine::Lua
