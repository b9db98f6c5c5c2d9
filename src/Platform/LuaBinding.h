// The binding layer in one include: references, stack conversions, handles, classes and namespaces.
#pragma once

#include "Platform/LifetimeRegistry.h"
#include "Platform/LuaException.h"
#include "Platform/LuaNamespace.h"
#include "Platform/LuaRef.h"
#include "Platform/LuaStack.h"
#include "Platform/LuaUserdata.h"
