// Setting script properties from the editor's widgets.
#include "EditorUI/MemberEditing/ScriptProperties.h"

#include "Core/GameObject.h"
#include "Core/Messages.h"
#include "Scripting/LuaComponent.h"

namespace KestrinEngine {

namespace Detail {

// Finds the instances of a named script on an object, then serves them one at a time: an optional
// assignment first, the script's PropertiesUpdate after it. Lua errors are caught per instance, so
// a failing script does not stop the caller's loop.
std::vector<Lua::LuaRef> ScriptInstances(GameObject& object, const std::string& script)
{
    std::vector<Lua::LuaRef> instances;
    if (const LuaComponent* scripts = object.GetComponent<LuaComponent>())
        for (const LuaBox& box : scripts->GetScripts())
            if (box.name == script)
                instances.push_back(box.instance);
    return instances;
}

bool ServeScript(const Lua::LuaRef& instance, const std::function<void(const Lua::LuaRef&)>& assign)
{
    bool assigned = false;
    try {
        // The assignment honours the instance's metatable, whose __newindex may fail like any script code.
        if (assign) {
            assign(instance);
            // Reached only when the assignment did not throw. An error later in PropertiesUpdate
            // still answers true, while an error in the assignment skips the update and answers
            // false.
            assigned = true;
        }
        const Lua::LuaRef update = instance.Get("PropertiesUpdate");
        if (update.IsFunction())
            update.Call();
    } catch (const Lua::LuaException& error) {
        LogMessage(std::string("Lua Properties Update Went Wrong ") + error.what(), Warning);
    }
    return assigned;
}

} // namespace Detail

void RunPropertiesUpdate(GameObject& object, const std::string& script)
{
    // The null function skips the assignment, leaving just the update call.
    for (const Lua::LuaRef& instance : Detail::ScriptInstances(object, script))
        Detail::ServeScript(instance, nullptr);
}

} // namespace KestrinEngine
