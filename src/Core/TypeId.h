// Type ids of component and event-listener types. Every registered type takes its id from one counter,
// typeCounter, during start-up: ids run 1, 2, 3, ... in registration order and are the slot index of the
// type in every GameObject (slot 0 stays empty). Ids live only in memory; files name types by type name.
// The registrations themselves, in their fixed order, are the composition root's (Game/TypeRegistrations.h):
// every program runs them before it makes its first object.
#pragma once

#include <string>
#include <vector>

namespace KestrinEngine {

// Slots per GameObject; at most componentSlotCount - 1 types can be registered.
inline constexpr int componentSlotCount = 100;

// The id of type C; 0 until the registrations have run.
template <typename C>
struct TypeId {
    static inline int id = 0;
};

// The counter behind every id; the number of types registered so far.
extern int typeCounter;

struct RegisteredType {
    int id;
    std::string name;
};

// Takes the next id for C under the given name and records it.
template <typename C>
int RegisterTypeId(const char* name);

// Every registered type in id order.
const std::vector<RegisteredType>& RegisteredTypes();
// The name the type with this id was registered under; "" for an id never given.
std::string RegisteredTypeName(int id);

// The start-up check of the slot limit for a number of registered types: false, after an error message, when
// more types are registered than an object has slots for.
bool CheckTypeCount(int registeredTypes);

namespace Detail {
int RecordTypeId(const char* name);
}

template <typename C>
int RegisterTypeId(const char* name)
{
    TypeId<C>::id = Detail::RecordTypeId(name);
    return TypeId<C>::id;
}

} // namespace KestrinEngine
