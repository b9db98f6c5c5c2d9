// The game's binding order, and what the game adds to the Lua class GameObject: the component accessors and
// the functions of the game's events.
#include "Game/GameBindings.h"

#include "AudioEngine/SoundPlayer.h"
#include "Core/ArchetypeManager.h"
#include "Core/Events.h"
#include "Core/InputManager.h"
#include "Core/ScriptEventFunctions.h"
#include "Engine.h"
#include "Game/ComponentIncludes.h"
#include "Game/GameEventRoutes.h"
#include "Game/GameEvents.h"
#include "Graphics/Texture.h"
#include "Platform/Lua/LuaBinding.h"
#include "Scripting/LuaEngine.h"

#include <array>

namespace KestrinEngine {

namespace {

// Publishes the engine, its components and its events to Lua through one ordered table of binder
// functions. Most rows point straight at a class's own BindLua; GameObject's row instead goes
// through BindGameObject, which hands BindGameMembers to the class binder as a callback, so the
// members that depend on the component list are added from here. The templates below turn member
// templates of GameObject into free functions, one per listed type, whose addresses can be bound.
// BindGameToLua passes the table to the binder and GameBindingRows shows the same table to other
// callers.
template <typename C>
C* AddComponentOf(GameObject* object)
{
    return object->AddComponent<C>();
}

// GetComponent can answer null for an object without the component, and that null is passed on
// unchanged.
template <typename C>
C* ComponentOf(const GameObject* object)
{
    return object->GetComponent<C>();
}

// Names and event types are paired by position, so both lists must be reordered together: index 1
// is "GrappleEnded" here and GrappleEnded in the type list. The size comes from the type list; a
// type added there without a name here still compiles and leaves a null pointer at the end.
constexpr std::array<const char*, Events::GameLuaConnectableEventTypes::size> gameScriptEventNames = {
    "GrappleStarted", "GrappleEnded", "CheckpointReached"};

// One Add<Type> function per type of the component list, then one read-only property per type; then the
// Connect/Disconnect pairs of the game's events and ReachCheckpoint.
void BindGameMembers(Lua::Class<GameObject>& bound)
{
    // The joined name is a temporary string that lives until the end of the call, so its c_str()
    // is valid only while AddFunction runs. A type named "Sprite" gives "AddSprite".
    ForEachComponentType(
        [&]<typename C>() { bound.AddFunction(("Add" + GetComponentTypeName<C>()).c_str(), &AddComponentOf<C>); });
    ForEachComponentType([&]<typename C>() { bound.AddProperty(ComponentTypeName<C>::value, &ComponentOf<C>); });
    ScriptEventFunctions::Bind<Events::GameLuaConnectableEventTypes>(bound, gameScriptEventNames);
    bound.AddFunction("ReachCheckpoint", &ReachCheckpoint);
}

// Wraps the two-argument binder in the one-argument form that a row of the table takes.
void BindGameObject(lua_State* L)
{
    GameObject::BindLua(L, &BindGameMembers);
}

// Row "Binding LuaComponent...": the script component has no Lua class; it publishes the state.
void PublishLuaState(lua_State* L)
{
    luaState = L;
}

// The array size is written out: a row beyond it does not compile, while a size larger than the
// list leaves blank rows at the end.
const std::array<LuaBinder::Row, 32> rows = {{
    {"Binding Engine...", &Engine::BindLua},
    {"Binding GameObject...", &BindGameObject},
    {"Binding Component...", &Component::BindLua},
    {"Binding Transform...", &Transform::BindLua},
    {"Binding CameraComponent...", &CameraComponent::BindLua},
    {"Binding SoundPlayer...", &SoundPlayer::BindLua},
    {"Binding Sprite...", &Sprite::BindLua},
    {"Binding SpriteText...", &SpriteText::BindLua},
    {"Binding SpineComponent...", &SpineComponent::BindLua},
    {"Binding SoundEmitter...", &SoundEmitter::BindLua},
    {"Binding RigidBody...", &RigidBody::BindLua},
    {"Binding CameraController...", &CameraController::BindLua},
    {"Binding BoxColliderComp...", &BoxColliderComp::BindLua},
    {"Binding GrappleComponent...", &GrappleComponent::BindLua},
    {"Binding KillBox...", &KillBox::BindLua},
    {"Binding ParticleSystem...", &ParticleSystem::BindLua},
    {"Binding SpriteAnimator...", &SpriteAnimator::BindLua},
    {"Binding LuaComponent...", &PublishLuaState},
    {"Binding Input::InputManager...", &Input::InputManager::BindLua},
    {"Binding ArchetypeManager...", &ArchetypeManager::BindLua},
    {"Binding Events::LogicUpdate...", &Events::LogicUpdate::BindLua},
    {"Binding Events::Awake...", &Events::Awake::BindLua},
    {"Binding Events::CollisionStarted...", &Events::CollisionStarted::BindLua},
    {"Binding Events::CollisionPersisted...", &Events::CollisionPersisted::BindLua},
    {"Binding Events::CollisionEnded...", &Events::CollisionEnded::BindLua},
    {"Binding Events::GrappleStarted...", &Events::GrappleStarted::BindLua},
    {"Binding Events::GrappleEnded...", &Events::GrappleEnded::BindLua},
    {"Binding Events::Destruction...", &Events::Destruction::BindLua},
    {"Binding Events::CheckpointReached...", &Events::CheckpointReached::BindLua},
    {"Binding Events::Reset...", &Events::Reset::BindLua},
    {"Binding Events::GenericEvent...", &Events::GenericEvent::BindLua},
    {"Binding Texture...", &Texture::BindLua},
}};

} // namespace

// The span views the static table without copying it, so it stays valid for the whole run.
std::span<const LuaBinder::Row> GameBindingRows()
{
    return rows;
}

void BindGameToLua(LuaEngine& luaEngine)
{
    LuaBinder::BindAll(luaEngine, rows);
}

} // namespace KestrinEngine
