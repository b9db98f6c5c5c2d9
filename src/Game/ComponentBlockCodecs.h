// The component blocks of the component list (see Serialization/ComponentBlocks.h), one per listed type in
// list order.
#pragma once

namespace KestrinEngine {

// Installs the member table of the component list (Game/ComponentMemberTable.h) and then hands the blocks
// to the serializers; part of the start-up registrations (Game/TypeRegistrations.h).
void InstallComponentBlockCodecs();

} // namespace KestrinEngine
