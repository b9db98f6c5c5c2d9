// The Lua class GameObject: name, id and parent of an object, finding children and neighbours, deletion,
// script components by name, what the composition root adds (one Add<Type> function and one read-only
// property per type of the component list, the game's events), and the Connect/Disconnect pairs that hang
// script functions on the object's listeners for the engine's events.
#include "Core/GameObject.h"

#include "Core/Events.h"
#include "Core/ScriptEventFunctions.h"
#include "Core/TypeList.h"
#include "Platform/Lua/LuaBinding.h"

#include <array>
#include <stdexcept>
#include <string>

namespace KestrinEngine {

namespace {

// The engine's events that scripts connect to, in the order their functions are registered, with their Lua
// names.
using ScriptEvents =
    TypeList<Events::LogicUpdate, Events::Awake, Events::CollisionStarted, Events::CollisionPersisted,
             Events::CollisionEnded, Events::LevelLoad, Events::Destruction, Events::Reset, Events::GenericEvent>;

constexpr std::array<const char*, ScriptEvents::size> scriptEventNames = {
    "LogicUpdate", "Awake", "CollisionStarted", "CollisionPersisted", "CollisionEnded", "LevelLoad",
    "Destruction", "Reset", "GenericEvent"};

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

void GameObject::BindLua(lua_State* L, GameMemberBinder bindGameMembers)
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

    ScriptEventFunctions::Bind<ScriptEvents>(bound, scriptEventNames);

    bound.AddFunction("AddComponent", static_cast<ScriptComponentCall>(&GameObject::AddComponent))
        .AddFunction("GetComponent", static_cast<ScriptComponentCall>(&GameObject::GetComponent));
    bindGameMembers(bound);

    bound.AddFunction("Delete", &GameObject::Delete)
        .AddFunction("FindClosestObject", &GameObject::FindClosestObject)
        .AddFunction("FindClosestObjectWithinZ", &GameObject::FindClosestObjectWithinZ)
        .AddFunction("FindClosestObjectWithLuaComponent", &GameObject::FindClosestObjectWithLuaComponent)
        .AddFunction("GetIsPaused", &GameObject::GetIsPaused)
        .EndClass()
        .EndNamespace();
}

} // namespace KestrinEngine
