// The installed table of component descriptors.
#include "Core/ComponentDescriptor.h"

namespace KestrinEngine {

namespace {

// Written once at start-up, before any object exists; read from any thread afterwards.
std::span<const ComponentDescriptor> installed;

} // namespace

void SetComponentDescriptors(std::span<const ComponentDescriptor> descriptors)
{
    installed = descriptors;
}

std::span<const ComponentDescriptor> ComponentDescriptors()
{
    return installed;
}

const ComponentDescriptor* FindComponentDescriptor(std::string_view name)
{
    for (const ComponentDescriptor& descriptor : installed)
        if (name == descriptor.name)
            return &descriptor;
    return nullptr;
}

} // namespace KestrinEngine
