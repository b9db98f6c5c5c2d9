// The type-id counter and the table of registered types.
#include "Core/TypeId.h"

#include "Core/Messages.h"

namespace KestrinEngine {

// Hands out type ids from 1 upwards and keeps the name of each type at index id - 1 of one table.
// RecordTypeId moves the counter and the table together, and the name lookup relies on that.
int typeCounter = 0;

namespace {

std::vector<RegisteredType>& TypeTable()
{
    // Built on first use, so registrations that run during static initialization find a
    // constructed table.
    static std::vector<RegisteredType> table;
    return table;
}

} // namespace

namespace Detail {

int RecordTypeId(const char* name)
{
    ++typeCounter;
    TypeTable().push_back(RegisteredType{typeCounter, name});
    return typeCounter;
}

} // namespace Detail

const std::vector<RegisteredType>& RegisteredTypes()
{
    return TypeTable();
}

std::string RegisteredTypeName(int id)
{
    const std::vector<RegisteredType>& table = TypeTable();
    // With three types registered, id 3 reads index 2, while 0 and 4 give an empty name.
    if (id < 1 || id > static_cast<int>(table.size()))
        return std::string();
    return table[static_cast<std::size_t>(id - 1)].name;
}

bool CheckTypeCount(int registeredTypes)
{
    // Slot 0 holds no type, so 99 types pass and 100 fail.
    if (registeredTypes < componentSlotCount)
        return true;
    LogMessage("Too many component and event types are registered: " + std::to_string(registeredTypes) +
                   ", but an object has slots for only " + std::to_string(componentSlotCount - 1) +
                   ". This build cannot run.",
               Error);
    return false;
}

} // namespace KestrinEngine
