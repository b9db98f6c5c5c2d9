// LuaComponent: the component through which an object carries Lua component scripts. It holds one entry per
// script name, each with its own instance table from the script's ScriptLoader. It sets the instance's
// ComponentType, Owner and Space, calls its Initialize when it is made and its Destroy when it goes, and
// carries declared property values over when an object is copied or a script is reloaded. Main thread only.
#pragma once

#include "Core/Component.h"
#include "Core/ResourceHandle.h"
#include "Platform/Lua/LuaRef.h"
#include "Scripting/LuaScript.h"

#include <string>
#include <vector>

namespace KestrinEngine {

// One script entry: the script name (without "Components/" and ".lua"), its instance table and, while it
// holds one, its script resource (counted as a holder).
struct LuaBox {
    std::string name;
    Lua::LuaRef instance;
    ResourceHandle<LuaScript> script;
    // The instance's Destroy is running (RemoveScript or SwapScript): a removal of this entry from inside
    // it takes the entry out without calling Destroy a second time.
    bool destroying = false;

    // instance[key], honouring the instance's metatable; a Lua error in a metamethod throws Lua::LuaException.
    Lua::LuaRef Get(const std::string& key) const { return instance.Get(key); }
};

// A script's Initialize or Destroy may add, get or remove scripts on its own object while this component
// is working on its entries: the operations never keep a reference into the entry list across a call into
// Lua, and they look the entry up again by name afterwards.
class LuaComponent : public Component {
public:
    explicit LuaComponent(GameObject* owner);
    // Calls every instance's Destroy (protected; a missing one is reported as an error), first to last, and
    // lets go of the scripts; this component is no longer listed as a user of any of them. Each entry leaves
    // the list before its Destroy runs; scripts added from a Destroy are refused (the object is going).
    ~LuaComponent() override;

    // The instance of script `name`, made (and initialised) when this component has none. Refused, with a
    // warning and a nil result, while the component is being destroyed.
    Lua::LuaRef AddScript(const std::string& name);
    // The instance of script `name`, or nil; adds nothing.
    Lua::LuaRef GetScript(const std::string& name) const;
    // Calls the instance's Destroy (unprotected: its Lua error reaches the caller as Lua::LuaException) and
    // removes the entry; the last entry takes its place.
    void RemoveScript(const std::string& name);
    // Replaces the instance of script `name` by a fresh one carrying the declared properties (the hot swap of
    // a reloaded script). Errors reach the caller as Lua::LuaException.
    void SwapScript(const std::string& name);
    // Replaces this component's entries by fresh instances of the source's scripts with the source's declared
    // property values, initialised after the values are in. Each entry of a loaded script holds the script
    // (one more holder), as the source's entry does.
    void CopyFrom(const LuaComponent& source);

    const std::vector<LuaBox>& GetScripts() const { return scripts_; }
    // The entry named `name`, or null (the editor's property rows).
    const LuaBox* FindScript(const std::string& name) const;

    // "Components/<name>.lua", the resource name of a script.
    static std::string ResourceName(const std::string& name);

private:
    // Sets ComponentType, Owner and Space on the instance with raw writes.
    void SetEngineFields(const Lua::LuaRef& instance, const std::string& name) const;
    // Calls the instance's Initialize when it is a function, else says it is missing; says so of a missing
    // Destroy too. A Lua error in Initialize is logged when `reportErrors`, else thrown.
    void InitializeInstance(const Lua::LuaRef& instance, const std::string& name, bool reportErrors) const;
    // The script resource of a script name (get-or-queue), or null without a resource manager.
    static LuaScript* FindResource(const std::string& name);
    static lua_State* State();
    // The position of the first entry named `name` (whose Destroy is running, when `destroying`), or npos.
    std::size_t IndexOf(const std::string& name, bool destroying = false) const;
    // Takes the entry at `index` out, moving the last entry into its place.
    void EraseEntry(std::size_t index);

    std::vector<LuaBox> scripts_;
    bool beingDestroyed_ = false;
};

} // namespace KestrinEngine
