// The descriptors of the component list (see Core/ComponentDescriptor.h), one per listed type in list order.
#pragma once

namespace KestrinEngine {

// Hands the table to Core; part of the start-up registrations (Game/TypeRegistrations.h).
void InstallComponentDescriptors();

} // namespace KestrinEngine
