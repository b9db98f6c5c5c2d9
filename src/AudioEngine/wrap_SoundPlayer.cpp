// The Lua class SoundPlayer: one function, OnLogicUpdate, taking a LogicUpdate event (or nil).
#include "AudioEngine/SoundPlayer.h"

#include "Core/Events.h"
#include "Platform/Lua/LuaBinding.h"

namespace KestrinEngine {

void SoundPlayer::BindLua(lua_State* L)
{
    Lua::GetGlobalNamespace(L)
        .BeginNamespace("KestrinEngine")
        .DeriveClass<SoundPlayer, Component>("SoundPlayer")
        .AddFunction("OnLogicUpdate", &SoundPlayer::OnLogicUpdate)
        .EndClass()
        .EndNamespace();
}

} // namespace KestrinEngine
