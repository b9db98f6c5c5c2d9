// GameObject: the one kind of scene object, a named node of a tree that carries components. The spaces
// ("Space", "UI Space") are roots; an object owns its children and the components and event listeners in its
// 100 slots (indexed by type id), and is deleted only by its parent's DestroyMarked or with its parent.
#pragma once

#include "Core/Component.h"
#include "Core/MemberRegistry.h"
#include "Core/TypeId.h"
#include "Platform/Lua/LuaRef.h"

#include <glm/vec3.hpp>

#include <array>
#include <cassert>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace KestrinEngine {

namespace Lua {
template <class T>
class Class;
}

class GameObject {
public:
    // A new, unattached object with a Transform at the origin, rotation 0, scale (1, 1).
    explicit GameObject(const std::string& name);
    // Deletes the children (first to last), then the components, then the listeners. Sends no event and does
    // not remove the object from its parent's list.
    ~GameObject();

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // Adds what the game knows to the class being bound: a function Add<Type> and a property <Type> for every
    // type of the component list, and the functions of the game's events; the composition root writes it
    // (Game/GameBindings.cpp).
    using GameMemberBinder = void (*)(Lua::Class<GameObject>& bound);
    // Registers the Lua class GameObject in the table KestrinEngine (Core/wrap_GameObject.cpp), with the
    // game's members in their place among its functions.
    static void BindLua(lua_State* L, GameMemberBinder bindGameMembers);

    // Copies the components of the component list that the source has (get-or-add here, then the type's own
    // copy, through the installed descriptors), the name (from another object) and the serialize flag.
    // Returns this object.
    GameObject& CopyFrom(const GameObject& source);

    // Attaches the child below this object, taking it out of its old parent's list first. Refuses (with a
    // warning, returning null) a null child, this object itself or one of its ancestors.
    GameObject* AddChild(GameObject* child);
    // Removes the child from the list: the last child takes its place. Nothing happens for a non-child.
    void RemoveChild(GameObject* child);
    // Moves this object below the new parent. A null parent is refused with a warning.
    void SetParent(GameObject* parent);
    GameObject* GetParent() const { return parent_; }
    GameObject* GetSpace() const { return space_; }
    const std::vector<GameObject*>& GetChildren() const { return children_; }

    // Marks this object and its whole subtree for destruction.
    void Delete();
    // Marks every direct child and its subtree, except the editor's "ToolObject" and "MouseDebug".
    void MarkChildrenForDestruction();
    // Deletes the marked objects below this object, deepest first; each receives Destruction first.
    void DestroyMarked();
    // Deletes everything in the slots: components first, event listeners last.
    void DestroyComponents();
    bool IsMarkedForDestruction() const { return markedForDestruction_; }

    GameObject* FindChild(const std::string& name) const;
    GameObject* FindChildByID(std::int32_t id) const;
    // The nearest sibling in the x-y plane (the first of equal ones), or null.
    GameObject* FindClosestObject() const;
    // Like FindClosestObject, among siblings whose z differs from this object's by at most the limit.
    GameObject* FindClosestObjectWithinZ(float zLimit) const;
    // The shared search: the nearest sibling with a Transform that passes the filter, or null.
    GameObject* FindClosestObjectWhere(const std::function<bool(GameObject&)>& filter) const;

    // Rotates the x-y part of the vector counter-clockwise by the angle in degrees; tiny results snap to 0.
    glm::vec3 RotateVector(const glm::vec3& vector, float degrees) const;

    bool GetIsPaused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }

    // Sends Awake through this object's listener, when it has one.
    void SendAwake();

    const std::string& GetName() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    std::int32_t GetID() const { return id_; }
    bool GetSerialize() const { return serialize_; }
    void SetSerialize(bool serialize) { serialize_ = serialize; }
    // The editor's lock: a locked object is never picked on the game view. Set only by the editor; not saved.
    bool GetLocked() const { return locked_; }
    void SetLocked(bool locked) { locked_ = locked; }

    // Script components by name, through the object's LuaComponent (made when absent, except by Remove).
    // AddComponent makes the instance when the object has none; GetComponent gives it or nil. The script
    // component belongs to Scripting: the composition root installs these three calls at start-up.
    struct ScriptComponentAccess {
        Lua::LuaRef (*add)(GameObject& object, const std::string& scriptName);
        Lua::LuaRef (*get)(GameObject& object, const std::string& scriptName);
        void (*remove)(GameObject& object, const std::string& scriptName);
    };
    static void SetScriptComponentAccess(const ScriptComponentAccess& access);
    Lua::LuaRef AddComponent(const std::string& scriptName);
    Lua::LuaRef GetComponent(const std::string& scriptName);
    // A Lua error from the script's Destroy reaches the caller as Lua::LuaException.
    void RemoveComponent(const std::string& scriptName);
    // The nearest sibling whose script component has the script (each candidate gains a LuaComponent).
    GameObject* FindClosestObjectWithLuaComponent(const std::string& scriptName) const;

    // Get-or-add: the component in C's slot, made with C's constructor and stored when the slot is empty.
    template <typename C>
    C* AddComponent();
    // The component in C's slot, or null; never creates.
    template <typename C>
    C* GetComponent() const;

    // Slot access by type id, for code that works from descriptors.
    Component* GetComponentById(int typeId) const;
    // Stores a component made elsewhere (the level readers) in its slot, deleting what was there.
    void StoreComponent(int typeId, Component* component);
    // Empties the slot and deletes its component (the editor's remove action).
    void RemoveComponentById(int typeId);

    // True when every component named on C's required-component list is present.
    template <typename C>
    bool HasDependencies() const;
    // True when another present component names C on its required-component list.
    template <typename C>
    bool IsDependedOn() const;
    // The same for the type of that name, over the component list's types.
    bool IsDependedOn(std::string_view typeName) const;

private:
    static void CheckSlot(int typeId);

    std::string name_;
    std::int32_t id_;
    bool serialize_ = true;
    bool locked_ = false;
    GameObject* parent_ = nullptr;
    GameObject* space_ = nullptr;
    bool markedForDestruction_ = false;
    std::mutex componentsLock_;
    std::mutex childrenLock_;
    std::mutex parentLock_;
    std::array<Component*, componentSlotCount> components_{};
    std::vector<GameObject*> children_;
    bool paused_ = false;
};

// The id the next object receives; starts at 0 and is never reused.
extern std::int32_t nextObjectId;

inline void GameObject::CheckSlot([[maybe_unused]] int typeId)
{
    assert(typeId > 0 && typeId < componentSlotCount && "type used before registration or beyond the slot table");
}

template <typename C>
C* GameObject::AddComponent()
{
    const int id = TypeId<C>::id;
    CheckSlot(id);
    if (Component* present = components_[id])
        return static_cast<C*>(present);
    C* made = new C(this);
    {
        std::lock_guard<std::mutex> lock(componentsLock_);
        if (!components_[id]) {
            components_[id] = made;
            return made;
        }
    }
    // Another caller filled the slot between the first read and the lock: keep the stored one.
    delete made;
    return static_cast<C*>(components_[id]);
}

template <typename C>
C* GameObject::GetComponent() const
{
    const int id = TypeId<C>::id;
    CheckSlot(id);
    return static_cast<C*>(components_[id]);
}

namespace Detail {
// True when the requirement names a type of the component list exactly and the object holds that type.
bool DependencyMet(const ComponentDependency* dependency, const GameObject* object);
} // namespace Detail

// The first name on C's required-component list that the object lacks, or "".
template <typename C>
std::string GetMissingDependency(const GameObject* object)
{
    for (const ComponentDependency* node = ComponentDependencyList<C>::head; node; node = node->next)
        if (!Detail::DependencyMet(node, object))
            return node->name;
    return std::string();
}

template <typename C>
bool GameObject::HasDependencies() const
{
    for (const ComponentDependency* node = ComponentDependencyList<C>::head; node; node = node->next)
        if (!Detail::DependencyMet(node, this))
            return false;
    return true;
}

template <typename C>
bool GameObject::IsDependedOn() const
{
    return IsDependedOn(RegisteredTypeName(TypeId<C>::id));
}

} // namespace KestrinEngine
