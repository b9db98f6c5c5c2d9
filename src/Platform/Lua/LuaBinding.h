// The binding layer in one include: references, stack conversions, handles, classes and namespaces.
#pragma once

#include "Platform/Lua/LifetimeRegistry.h"
#include "Platform/Lua/LuaException.h"
#include "Platform/Lua/LuaNamespace.h"
#include "Platform/Lua/LuaRef.h"
#include "Platform/Lua/LuaStack.h"
#include "Platform/Lua/LuaUserdata.h"
