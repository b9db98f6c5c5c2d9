// Script entries on an object: adding, removing, swapping, copying and destroying instances.
#include "Scripting/LuaComponent.h"

#include "Core/GameObject.h"
#include "Core/Messages.h"
#include "Core/ResourceManager.h"
#include "Platform/Lua/LuaBinding.h"
#include "Scripting/LuaEngine.h"

#include <cassert>

namespace KestrinEngine {

namespace {

// Guards calls to optional script functions: a missing field and a field that holds something
// other than a function both count as absent.
bool IsFunction(const Lua::LuaRef& value)
{
    return value.Type() == LUA_TFUNCTION;
}

// Copies every declared property of `script` from one instance to the other (normal reads and writes).
void CopyDeclaredProperties(const LuaScript* script, const Lua::LuaRef& from, const Lua::LuaRef& to)
{
    // Without a script there is no property list, so nothing is copied. Fields an instance gained
    // at run time but never declared don't carry over either.
    if (script == nullptr)
        return;
    for (const LuaProperty& property : script->GetProperties())
        to.Set(property.name, from.Get(property.name));
}

} // namespace

LuaComponent::LuaComponent(GameObject* owner) : Component(owner)
{
}

LuaComponent::~LuaComponent()
{
    // Set before the loop, since a Destroy may call AddScript. Without the flag, each such call
    // could append an entry and keep the loop below from ending.
    beingDestroyed_ = true;
    // Each entry leaves the list before its Destroy runs, so a Destroy that removes scripts of its object
    // finds only the entries still to come.
    while (!scripts_.empty()) {
        LuaBox box = std::move(scripts_.front());
        scripts_.erase(scripts_.begin());
        // Entries whose script handle was never set, such as those of a script that failed to
        // load, are looked up by name instead.
        if (LuaScript* script = box.script ? box.script.Get() : FindResource(box.name))
            script->RemoveUser(this, true);
        // An exception leaving a destructor would terminate the program, so a Lua error is logged
        // here and the remaining entries still get their Destroy.
        try {
            box.Get("Destroy").Call();
        } catch (const Lua::LuaException& error) {
            const std::string owner = owner_ != nullptr ? owner_->GetName() : std::string("(no object)");
            LogMessage("Error in destroying " + box.name + " on object " + owner, Error);
            LogMessage(error.what(), Error);
        }
        box.instance.SetNil();
    }
}

std::string LuaComponent::ResourceName(const std::string& name)
{
    return "Components/" + name + ".lua";
}

lua_State* LuaComponent::State()
{
    assert(luaState != nullptr && "script components are used after the binding step");
    return luaState;
}

LuaScript* LuaComponent::FindResource(const std::string& name)
{
    if (gResourceManager == nullptr)
        return nullptr;
    return gResourceManager->GetResource<LuaScript>(0, ResourceName(name));
}

// The pointer leads into the vector, so it holds only until an entry is added or erased; running
// script code can do either.
const LuaBox* LuaComponent::FindScript(const std::string& name) const
{
    const std::size_t index = IndexOf(name);
    return index != std::string::npos ? &scripts_[index] : nullptr;
}

// With `destroying` set, only an entry marked as being destroyed matches. If a script's Destroy
// removes its own entry and adds the same name again, the new entry is unmarked, so the caller
// doesn't take it for the old one.
std::size_t LuaComponent::IndexOf(const std::string& name, bool destroying) const
{
    for (std::size_t i = 0; i < scripts_.size(); ++i)
        if (scripts_[i].name == name && (!destroying || scripts_[i].destroying))
            return i;
    return std::string::npos;
}

// Fills the gap with the last entry instead of shifting the rest, so order is not kept: erasing
// index 1 of A, B, C, D leaves A, D, C. Indexes taken earlier must be looked up again.
void LuaComponent::EraseEntry(std::size_t index)
{
    // Erasing the last entry skips the move, which would otherwise assign the entry to itself.
    if (index + 1 != scripts_.size())
        scripts_[index] = std::move(scripts_.back());
    scripts_.pop_back();
}

Lua::LuaRef LuaComponent::GetScript(const std::string& name) const
{
    if (const LuaBox* box = FindScript(name))
        return box->instance;
    return Lua::LuaRef(State());
}

// Raw writes bypass any __newindex metamethod of the instance, whereas declared properties are
// copied with normal writes.
void LuaComponent::SetEngineFields(const Lua::LuaRef& instance, const std::string& name) const
{
    instance.RawSet("ComponentType", name);
    instance.RawSet("Owner", owner_);
    instance.RawSet("Space", space_);
}

// With `reportErrors` an error in Initialize is logged and the instance stays in use; without it
// the error goes on to the caller and the Destroy check is skipped.
void LuaComponent::InitializeInstance(const Lua::LuaRef& instance, const std::string& name, bool reportErrors) const
{
    const Lua::LuaRef initialize = instance.Get("Initialize");
    if (IsFunction(initialize)) {
        try {
            initialize.Call();
        } catch (const Lua::LuaException& error) {
            if (!reportErrors)
                throw;
            LogMessage("Lua error: " + std::string(error.what()), Error);
        }
    } else
        LogMessage("No Initialize function found on component: " + name + "\n", StandardOutput);
    // Checked after Initialize has run, so a Destroy function that Initialize assigns counts as
    // present.
    if (!IsFunction(instance.Get("Destroy")))
        LogMessage("No Destroy function found on component: " + name + "\n", StandardOutput);
}

Lua::LuaRef LuaComponent::AddScript(const std::string& name)
{
    // A name is added once: a second call returns the existing instance without initialising it
    // again, even while the object is being destroyed.
    if (const LuaBox* box = FindScript(name))
        return box->instance;
    if (beingDestroyed_) {
        const std::string owner = owner_ != nullptr ? owner_->GetName() : std::string("(no object)");
        LogMessage(ResourceName(name) + " was not added to " + owner + ": the object is being destroyed", Warning);
        return Lua::LuaRef(State());
    }

    // A script that is known but still queued is loaded on the spot. A non-null result also proves
    // that gResourceManager is set.
    LuaScript* script = FindResource(name);
    if (script != nullptr && !script->IsLoaded())
        gResourceManager->LoadQueued();
    if (script == nullptr || !script->IsLoaded()) {
        const std::string problem =
            script != nullptr && !script->GetLoadProblem().empty() ? script->GetLoadProblem() : "failed to compile";
        LogMessage(ResourceName(name) + " " + problem, Error);
        // The entry gets a plain table with the engine fields, so the caller can still index the
        // result. Later calls find this entry and return the same table without another load
        // attempt.
        Lua::LuaRef table = Lua::LuaRef::NewTable(State());
        scripts_.push_back(LuaBox{name, table, {}});
        SetEngineFields(table, name);
        return table;
    }

    Lua::LuaRef instance = script->AddUser(this);
    // Listed before Initialize runs, so an Initialize that asks for its own script gets this
    // instance instead of starting a second one.
    scripts_.push_back(LuaBox{name, instance, {}});
    try {
        SetEngineFields(instance, name);
    } catch (const Lua::LuaException& error) {
        // A fresh instance that is not a table (its loader failed just now): the entry stays, uninitialised.
        LogMessage("Lua error: " + std::string(error.what()), Error);
        return instance;
    }
    // Must come before Initialize, which may add scripts; back() would then be a different entry.
    scripts_.back().script.Set(script);
    InitializeInstance(instance, name, true);
    return instance;
}

void LuaComponent::RemoveScript(const std::string& name)
{
    const std::size_t index = IndexOf(name);
    if (index == std::string::npos)
        return;
    // Removed again from inside its own Destroy: the entry goes, its Destroy is not called twice.
    if (scripts_[index].destroying) {
        EraseEntry(index);
        return;
    }
    if (LuaScript* script = FindResource(name))
        script->RemoveUser(this, false);
    // A reference of its own keeps the instance alive through the call, even if Destroy erases the
    // entry.
    const Lua::LuaRef instance = scripts_[index].instance;
    scripts_[index].destroying = true;
    try {
        const Lua::LuaRef destroy = instance.Get("Destroy");
        if (!destroy.IsNil())
            destroy.Call();
    } catch (...) {
        // The entry stays, as it was, for the caller that handles the error.
        if (const std::size_t kept = IndexOf(name, true); kept != std::string::npos)
            scripts_[kept].destroying = false;
        throw;
    }
    // The Destroy may have moved the entries, or removed this one itself.
    const std::size_t removed = IndexOf(name, true);
    if (removed == std::string::npos)
        return;
    scripts_[removed].instance.SetNil();
    EraseEntry(removed);
}

void LuaComponent::SwapScript(const std::string& name)
{
    const std::size_t index = IndexOf(name);
    if (index == std::string::npos)
        return;
    LogMessage("Swapping: " + name + "\n", StandardOutput);
    LuaScript* script = FindResource(name);
    Lua::LuaRef fresh = script != nullptr ? script->GetCopy() : Lua::LuaRef(State());
    const Lua::LuaRef old = scripts_[index].instance;
    // Values are read before the old Destroy runs, so the fresh instance receives them as they
    // were before any cleanup.
    CopyDeclaredProperties(script, old, fresh);
    scripts_[index].destroying = true;
    try {
        old.Get("Destroy").Call();
    } catch (...) {
        if (const std::size_t kept = IndexOf(name, true); kept != std::string::npos)
            scripts_[kept].destroying = false;
        throw;
    }
    // A Destroy that removed its own script leaves nothing to swap.
    const std::size_t swapped = IndexOf(name, true);
    if (swapped == std::string::npos)
        return;
    LuaBox& box = scripts_[swapped];
    box.destroying = false;
    // Written after the property copy, so a declared property called Owner or Space can't leave
    // the old value in place.
    SetEngineFields(fresh, name);
    box.instance = fresh;
    box.script.Set(script);
    // Last on purpose: Initialize may change the list and leave `box` dangling. Its errors go to
    // the caller, with the fresh instance already in the entry.
    InitializeInstance(fresh, name, false);
}

void LuaComponent::CopyFrom(const LuaComponent& source)
{
    // The entries held so far are dropped without calling their Destroy.
    while (!scripts_.empty())
        scripts_.pop_back();
    // By position, with the entry's name and instance taken first: the scripts' Initialize may change lists.
    for (std::size_t i = 0; i < source.scripts_.size(); ++i) {
        const std::string name = source.scripts_[i].name;
        const Lua::LuaRef from = source.scripts_[i].instance;
        LuaScript* script = FindResource(name);
        if (script == nullptr || !script->IsLoaded())
            LogMessage("SOME LUA THING WASN'T LOADED", Error);
        Lua::LuaRef instance = script != nullptr ? script->AddUser(this) : Lua::LuaRef(State());
        if (!instance.IsTable())
            instance = Lua::LuaRef::NewTable(State());
        scripts_.push_back(LuaBox{name, instance, {}});
        // The copy holds its script as the original does, so that it is saved with the values it carries.
        if (script != nullptr && script->IsLoaded())
            scripts_.back().script.Set(script);
        // Properties are copied before Initialize, so it sees the source's values. An error is
        // logged, the entry stays, and the loop goes on to the next script.
        try {
            SetEngineFields(instance, name);
            CopyDeclaredProperties(script, from, instance);
            const Lua::LuaRef initialize = instance.Get("Initialize");
            if (IsFunction(initialize))
                initialize.Call();
            else
                LogMessage("No initialize function exists\n", StandardOutput);
        } catch (const Lua::LuaException& error) {
            LogMessage("Lua error " + std::string(error.what()), Error);
        }
    }
}

} // namespace KestrinEngine
