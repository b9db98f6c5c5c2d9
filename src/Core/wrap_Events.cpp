// The Lua classes of the engine's eight event records that scripts read, in KestrinEngine.Events. Fields are
// registered writable, but events reach scripts as const handles, whose tables hold only the getters: to a
// script every field is read-only. No class has a constructor or a function.
#include "Core/Events.h"

#include "Core/EventClass.h"
#include "Core/GameObject.h"
#include "Core/InputManager.h"

namespace KestrinEngine::Events {

void LogicUpdate::BindLua(lua_State* L)
{
    BeginEventClass<LogicUpdate>(L, "LogicUpdate")
        .AddProperty("DeltaTime", &LogicUpdate::DeltaTime)
        .AddProperty("dt", &LogicUpdate::DeltaTime)
        .AddProperty("TimeScale", &LogicUpdate::TimeScale)
        .AddProperty("Input", &LogicUpdate::Input)
        .EndClass();
}

void Awake::BindLua(lua_State* L)
{
    BeginEventClass<Awake>(L, "Awake").EndClass();
}

void CollisionStarted::BindLua(lua_State* L)
{
    BeginEventClass<CollisionStarted>(L, "CollisionStarted")
        .AddProperty("Owner", &CollisionStarted::Owner)
        .AddProperty("CollidedWith", &CollisionStarted::CollidedWith)
        .AddProperty("Velocity", &CollisionStarted::Velocity)
        .EndClass();
}

void CollisionPersisted::BindLua(lua_State* L)
{
    BeginEventClass<CollisionPersisted>(L, "CollisionPersisted")
        .AddProperty("Owner", &CollisionPersisted::Owner)
        .AddProperty("CollidedWith", &CollisionPersisted::CollidedWith)
        .EndClass();
}

void CollisionEnded::BindLua(lua_State* L)
{
    BeginEventClass<CollisionEnded>(L, "CollisionEnded")
        .AddProperty("Owner", &CollisionEnded::Owner)
        .AddProperty("CollidedWith", &CollisionEnded::CollidedWith)
        .EndClass();
}

void Destruction::BindLua(lua_State* L)
{
    BeginEventClass<Destruction>(L, "Destruction").AddProperty("destroyed", &Destruction::destroyed).EndClass();
}

// The value a Reset carries is not script-visible.
void Reset::BindLua(lua_State* L)
{
    BeginEventClass<Reset>(L, "Reset").EndClass();
}

void GenericEvent::BindLua(lua_State* L)
{
    BeginEventClass<GenericEvent>(L, "GenericEvent")
        .AddProperty("Name", &GenericEvent::Name)
        .AddProperty("StringValue", &GenericEvent::StringValue)
        .AddProperty("FloatValue", &GenericEvent::FloatValue)
        .AddProperty("BoolValue", &GenericEvent::BoolValue)
        .AddProperty("IntValue", &GenericEvent::IntValue)
        .EndClass();
}

} // namespace KestrinEngine::Events
