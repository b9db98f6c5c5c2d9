// Component types that exist only as a type-id registration: their slots are never filled and nothing
// reads their (empty) member and requirement lists. Giving one a class later means defining it (deriving
// from Component) and moving its registration to the group of registered classes in
// Game/TypeRegistrations.cpp.
#pragma once

namespace KestrinEngine {

class TriggerGeneric;

} // namespace KestrinEngine
