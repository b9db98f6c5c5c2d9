// Component: the base of everything a GameObject carries in its slots, the components and the event
// listeners alike. It knows its owner and the owner's space as it was when the component was made.
#pragma once

#include <string>

struct lua_State;

namespace KestrinEngine {

class GameObject;

class Component {
public:
    // Sets the owner and copies the owner's current space (null for an owner not yet attached).
    explicit Component(GameObject* owner);
    virtual ~Component();

    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // "DEFAULT COMPONENT" for every type; the per-type names come from GetComponentTypeName (Game/ComponentList.h).
    virtual std::string GetName() const;
    // True only for event listeners: an object deletes its listeners after its other components.
    virtual bool IsEventListener() const;

    // Registers the Lua class Component (Owner, Space), the base of every component class scripts see
    // (wrap_Component.cpp).
    static void BindLua(lua_State* L);

    GameObject* GetOwner() const { return owner_; }
    GameObject* GetSpace() const { return space_; }
    void SetOwner(GameObject* owner) { owner_ = owner; }
    void SetSpace(GameObject* space) { space_ = space; }

protected:
    GameObject* owner_;
    GameObject* space_;
};

} // namespace KestrinEngine
