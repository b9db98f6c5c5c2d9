// The component blocks of the component list (see Serialization/ComponentBlocks.h), one per listed type in
// list order.
#pragma once

namespace KestrinEngine {

// Hands the table to the serializers; part of the start-up registrations (Game/TypeRegistrations.h).
void InstallComponentBlockCodecs();

} // namespace KestrinEngine
