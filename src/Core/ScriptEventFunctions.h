// The Connect<Event>/Disconnect<Event> functions of the Lua class GameObject that hang script functions on an
// object's event listeners: one pair per event type of a list, all Connect functions first. The engine's
// events are bound with the class (Core/wrap_GameObject.cpp), the game's by the game (Game/GameBindings.cpp).
#pragma once

#include "Core/EventListener.h"
#include "Core/GameObject.h"
#include "Core/TypeList.h"
#include "Platform/Lua/LuaBinding.h"

#include <array>
#include <cstddef>
#include <string>

namespace KestrinEngine {

namespace ScriptEventFunctions {

// Get-or-add of the listener, whatever the value is: a value that is not a function is refused by the
// listener with its message, and the listener stays.
template <typename T>
void Connect(GameObject* object, Lua::LuaRef function)
{
    object->AddComponent<Events::EventListener<T>>()->SubscribeLua(function);
}

// An object without the listener has nothing to disconnect: nothing is created or printed.
template <typename T>
void Disconnect(GameObject* object, Lua::LuaRef function)
{
    if (auto* listener = object->GetComponent<Events::EventListener<T>>())
        listener->UnsubscribeLua(function);
}

// Adds Connect<name> for each event of the list in order, then Disconnect<name>; `names` are the events' Lua
// names in the list's order.
template <typename EventList>
void Bind(Lua::Class<GameObject>& bound, const std::array<const char*, EventList::size>& names)
{
    std::size_t event = 0;
    ForEachType(EventList{}, [&]<typename T>() {
        bound.AddFunction((std::string("Connect") + names[event++]).c_str(), &Connect<T>);
    });
    event = 0;
    ForEachType(EventList{}, [&]<typename T>() {
        bound.AddFunction((std::string("Disconnect") + names[event++]).c_str(), &Disconnect<T>);
    });
}

} // namespace ScriptEventFunctions

} // namespace KestrinEngine
