// The member table of the component list (see Core/MemberTable.h): every listed type's member entries, made
// once from "ComponentList.txt", with the special cases of the few members that go through a setter of their
// component.
#pragma once

namespace KestrinEngine {

// Builds the table on the first call and installs it; part of the start-up registrations, after every type
// has registered its members (Game/ComponentBlockCodecs.h).
void InstallComponentMemberTable();

} // namespace KestrinEngine
