// The game's rows of the binding step (Scripting/LuaBinder.h): every class that scripts see, in one fixed
// order, from the engine to the events. A class's own binder (its BindLua) is entered in its row here.
#pragma once

#include "Scripting/LuaBinder.h"

#include <span>

namespace KestrinEngine {

// The rows in binding order.
std::span<const LuaBinder::Row> GameBindingRows();

// The binding step with the game's rows, on the engine's state.
void BindGameToLua(LuaEngine& luaEngine);

} // namespace KestrinEngine
