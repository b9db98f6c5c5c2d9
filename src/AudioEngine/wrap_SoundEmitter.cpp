// The Lua class SoundEmitter: every function queues a request that the next audio step plays.
#include "AudioEngine/SoundEmitter.h"

#include "Core/GameObject.h"
#include "Platform/Lua/LuaBinding.h"

namespace KestrinEngine {

// Makes the sound emitter usable from scripts by adding its member functions to a Lua class inside
// the KestrinEngine namespace.
void SoundEmitter::BindLua(lua_State* L)
{
    // The chain is order-bound: functions go between DeriveClass and EndClass, and the class
    // closes before its namespace. Scripts find each function by its quoted string, so changing
    // one breaks them while the C++ still compiles.
    Lua::GetGlobalNamespace(L)
        .BeginNamespace("KestrinEngine")
        .DeriveClass<SoundEmitter, Component>("SoundEmitter")
        .AddFunction("PlaySoundEvent", &SoundEmitter::PlaySoundEvent)
        .AddFunction("UpdateSoundEvent", &SoundEmitter::UpdateSoundEvent)
        .AddFunction("StopSoundEventImmediate", &SoundEmitter::StopSoundEventImmediate)
        .AddFunction("StopSoundEventFadeOut", &SoundEmitter::StopSoundEventFadeOut)
        .AddFunction("StopAllSoundEventsImmediate", &SoundEmitter::StopAllSoundEventsImmediate)
        .AddFunction("StopAllSoundEventsFadeOut", &SoundEmitter::StopAllSoundEventsFadeOut)
        .AddFunction("SetGlobalVariable", &SoundEmitter::SetGlobalVariable)
        .AddFunction("PlaySoundEventDistance", &SoundEmitter::PlaySoundEventDistance)
        .EndClass()
        .EndNamespace();
}

} // namespace KestrinEngine
