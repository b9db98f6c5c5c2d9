// The Lua class GameObject: name, id and parent of an object, finding children and neighbours, deletion,
// script components by name, the component accessors the composition root adds (one Add<Type> function and
// one read-only property per type of the component list), and the Connect/Disconnect pairs that hang script
// functions on the object's event listeners.
#include "Core/GameObject.h"

#include "Core/EventListener.h"
#include "Core/Events.h"
#include "Core/TypeList.h"
#include "Platform/Lua/LuaBinding.h"

#include <array>
#include <stdexcept>
#include <string>

namespace KestrinEngine {

namespace {

// The events that scripts connect to, in the order their functions are registered, with their Lua names.
using ScriptEvents = TypeList<Events::LogicUpdate, Events::Awake, Events::CollisionStarted, Events::CollisionPersisted,
                              Events::CollisionEnded, Events::GrappleStarted, Events::GrappleEnded, Events::LevelLoad,
                              Events::Destruction, Events::CheckpointReached, Events::Reset, Events::GenericEvent>;

constexpr std::array<const char*, ScriptEvents::size> scriptEventNames = {
    "LogicUpdate",  "Awake",     "CollisionStarted", "CollisionPersisted", "CollisionEnded", "GrappleStarted",
    "GrappleEnded", "LevelLoad", "Destruction",      "CheckpointReached",  "Reset",          "GenericEvent"};

// Get-or-add of the listener, whatever the value is: a value that is not a function is refused by the
// listener with its message, and the listener stays.
template <typename T>
void ConnectScriptFunction(GameObject* object, Lua::LuaRef function)
{
    object->AddComponent<Events::EventListener<T>>()->SubscribeLua(function);
}

// An object without the listener has nothing to disconnect: nothing is created or printed.
template <typename T>
void DisconnectScriptFunction(GameObject* object, Lua::LuaRef function)
{
    if (auto* listener = object->GetComponent<Events::EventListener<T>>())
        listener->UnsubscribeLua(function);
}

// A parent or a child is always a real object: nil is refused with a Lua error rather than a warning that
// a script would not see.
void SetParentOf(GameObject* object, GameObject* parent)
{
    if (parent == nullptr)
        throw std::invalid_argument("Parent must be a GameObject, not nil");
    object->SetParent(parent);
}

GameObject* AddChildTo(GameObject* object, GameObject* child)
{
    if (child == nullptr)
        throw std::invalid_argument("AddChild needs a GameObject, not nil");
    return object->AddChild(child);
}

} // namespace

void GameObject::BindLua(lua_State* L, ComponentAccessorBinder bindComponentAccessors)
{
    using ScriptComponentCall = Lua::LuaRef (GameObject::*)(const std::string&);
    Lua::Class<GameObject> bound =
        Lua::GetGlobalNamespace(L).BeginNamespace("KestrinEngine").BeginClass<GameObject>("GameObject");
    bound.AddProperty("Parent", &GameObject::GetParent, &SetParentOf)
        .AddProperty("Space", &GameObject::GetSpace)
        .AddProperty("Name", &GameObject::name_)
        .AddFunction("AddChild", &AddChildTo)
        .AddFunction("FindChild", &GameObject::FindChild)
        .AddFunction("FindChildByID", &GameObject::FindChildByID)
        .AddFunction("RotateVector", &GameObject::RotateVector)
        .AddProperty("ID", &GameObject::id_);

    std::size_t event = 0;
    ForEachType(ScriptEvents{}, [&]<typename T>() {
        bound.AddFunction((std::string("Connect") + scriptEventNames[event++]).c_str(), &ConnectScriptFunction<T>);
    });
    event = 0;
    ForEachType(ScriptEvents{}, [&]<typename T>() {
        bound.AddFunction((std::string("Disconnect") + scriptEventNames[event++]).c_str(),
                          &DisconnectScriptFunction<T>);
    });

    bound.AddFunction("AddComponent", static_cast<ScriptComponentCall>(&GameObject::AddComponent))
        .AddFunction("GetComponent", static_cast<ScriptComponentCall>(&GameObject::GetComponent));
    bindComponentAccessors(bound);

    bound.AddFunction("Delete", &GameObject::Delete)
        .AddFunction("FindClosestObject", &GameObject::FindClosestObject)
        .AddFunction("FindClosestObjectWithinZ", &GameObject::FindClosestObjectWithinZ)
        .AddFunction("FindClosestObjectWithLuaComponent", &GameObject::FindClosestObjectWithLuaComponent)
        .AddFunction("GetIsPaused", &GameObject::GetIsPaused)
        .AddFunction("ReachCheckpoint", &GameObject::ReachCheckpoint)
        .EndClass()
        .EndNamespace();
}

} // namespace KestrinEngine
