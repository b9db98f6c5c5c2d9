// The script side of the editor's value widgets: a property of an object's component scripts set from a text
// box, check box, chooser or slider, followed by the script's own "PropertiesUpdate". A Lua error in either
// is a warning, and the next script is served all the same.
#pragma once

#include "Platform/LuaRef.h"

#include <functional>
#include <string>
#include <vector>

namespace KestrinEngine {

class GameObject;

// Sets `property` of every script instance of the object named `script` (exactly) to the value and calls the
// instance's "PropertiesUpdate" when it is a function. Answers the number of scripts that took the value.
template <typename V>
int SetScriptProperty(GameObject& object, const std::string& script, const std::string& property, const V& value);

// Calls "PropertiesUpdate" of every script instance named `script` without changing a property.
void RunPropertiesUpdate(GameObject& object, const std::string& script);

namespace Detail {
// One script: the optional assignment (made by `assign` on the instance) and the call, with Lua errors
// reported; true when the assignment was made.
bool ServeScript(const Lua::LuaRef& instance, const std::function<void(const Lua::LuaRef&)>& assign);
// The instances of the object's scripts named `script`, in the component's order (copies: a script may add or
// remove scripts while it is served).
std::vector<Lua::LuaRef> ScriptInstances(GameObject& object, const std::string& script);
} // namespace Detail

template <typename V>
int SetScriptProperty(GameObject& object, const std::string& script, const std::string& property, const V& value)
{
    int served = 0;
    for (const Lua::LuaRef& instance : Detail::ScriptInstances(object, script))
        if (Detail::ServeScript(instance, [&](const Lua::LuaRef& table) { table.Set(property, value); }))
            ++served;
    return served;
}

} // namespace KestrinEngine
