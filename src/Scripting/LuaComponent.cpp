// Script entries on an object: adding, removing, swapping, copying and destroying instances.
#include "Scripting/LuaComponent.h"

#include "Core/GameObject.h"
#include "Core/Messages.h"
#include "Core/ResourceManager.h"
#include "Platform/LuaBinding.h"
#include "Scripting/LuaEngine.h"

#include <cassert>
#include <iostream>

namespace KestrinEngine {

namespace {

bool IsFunction(const Lua::LuaRef& value)
{
    return value.Type() == LUA_TFUNCTION;
}

// Copies every declared property of `script` from one instance to the other (normal reads and writes).
void CopyDeclaredProperties(const LuaScript* script, const Lua::LuaRef& from, const Lua::LuaRef& to)
{
    if (script == nullptr)
        return;
    for (const LuaProperty& property : script->GetProperties())
        to.Set(property.name, from.Get(property.name));
}

} // namespace

LuaComponent::LuaComponent(GameObject* owner)
    : Component(owner)
{
}

LuaComponent::~LuaComponent()
{
    for (LuaBox& box : scripts_) {
        if (LuaScript* script = box.script ? box.script.Get() : FindResource(box.name))
            script->RemoveUser(this, true);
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

const LuaBox* LuaComponent::FindScript(const std::string& name) const
{
    for (const LuaBox& box : scripts_)
        if (box.name == name)
            return &box;
    return nullptr;
}

Lua::LuaRef LuaComponent::GetScript(const std::string& name) const
{
    if (const LuaBox* box = FindScript(name))
        return box->instance;
    return Lua::LuaRef(State());
}

void LuaComponent::SetEngineFields(const Lua::LuaRef& instance, const std::string& name) const
{
    instance.RawSet("ComponentType", name);
    instance.RawSet("Owner", owner_);
    instance.RawSet("Space", space_);
}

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
        std::cout << "No Initialize function found on component: " << name << std::endl;
    if (!IsFunction(instance.Get("Destroy")))
        std::cout << "No Destroy function found on component: " << name << std::endl;
}

Lua::LuaRef LuaComponent::AddScript(const std::string& name)
{
    if (const LuaBox* box = FindScript(name))
        return box->instance;

    LuaScript* script = FindResource(name);
    if (script != nullptr && !script->IsLoaded())
        gResourceManager->LoadQueued();
    if (script == nullptr || !script->IsLoaded()) {
        const std::string problem =
            script != nullptr && !script->GetLoadProblem().empty() ? script->GetLoadProblem() : "failed to compile";
        LogMessage(ResourceName(name) + " " + problem, Error);
        Lua::LuaRef table = Lua::LuaRef::NewTable(State());
        scripts_.push_back(LuaBox{name, table, {}});
        SetEngineFields(table, name);
        return table;
    }

    Lua::LuaRef instance = script->AddUser(this);
    scripts_.push_back(LuaBox{name, instance, {}});
    try {
        SetEngineFields(instance, name);
    } catch (const Lua::LuaException& error) {
        // A fresh instance that is not a table (its loader failed just now): the entry stays, uninitialised.
        LogMessage("Lua error: " + std::string(error.what()), Error);
        return instance;
    }
    scripts_.back().script.Set(script);
    InitializeInstance(instance, name, true);
    return instance;
}

void LuaComponent::RemoveScript(const std::string& name)
{
    auto found = scripts_.begin();
    while (found != scripts_.end() && found->name != name)
        ++found;
    if (found == scripts_.end())
        return;
    if (LuaScript* script = FindResource(name))
        script->RemoveUser(this, false);
    const Lua::LuaRef destroy = found->Get("Destroy");
    if (!destroy.IsNil())
        destroy.Call();
    found->instance.SetNil();
    if (found != scripts_.end() - 1)
        *found = std::move(scripts_.back());
    scripts_.pop_back();
}

void LuaComponent::SwapScript(const std::string& name)
{
    auto found = scripts_.begin();
    while (found != scripts_.end() && found->name != name)
        ++found;
    if (found == scripts_.end())
        return;
    std::cout << "Swapping: " << name << std::endl;
    LuaScript* script = FindResource(name);
    Lua::LuaRef fresh = script != nullptr ? script->GetCopy() : Lua::LuaRef(State());
    CopyDeclaredProperties(script, found->instance, fresh);
    found->Get("Destroy").Call();
    SetEngineFields(fresh, name);
    found->instance = fresh;
    found->script.Set(script);
    InitializeInstance(fresh, name, false);
}

void LuaComponent::CopyFrom(const LuaComponent& source)
{
    while (!scripts_.empty())
        scripts_.pop_back();
    for (const LuaBox& from : source.scripts_) {
        LuaScript* script = FindResource(from.name);
        if (script == nullptr || !script->IsLoaded())
            LogMessage("SOME LUA THING WASN'T LOADED", Error);
        Lua::LuaRef instance = script != nullptr ? script->AddUser(this) : Lua::LuaRef(State());
        if (!instance.IsTable())
            instance = Lua::LuaRef::NewTable(State());
        scripts_.push_back(LuaBox{from.name, instance, {}});
        try {
            SetEngineFields(instance, from.name);
            CopyDeclaredProperties(script, from.instance, instance);
            const Lua::LuaRef initialize = instance.Get("Initialize");
            if (IsFunction(initialize))
                initialize.Call();
            else
                std::cout << "No initialize function exists" << std::endl;
        } catch (const Lua::LuaException& error) {
            LogMessage("Lua error " + std::string(error.what()), Error);
        }
    }
}

} // namespace KestrinEngine
