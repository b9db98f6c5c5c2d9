// Test support: the registered members of every listed component type, by type name, in the order in which
// they are walked everywhere (saving, loading, the object editor's rows): kind by kind in the order of
// VariableKind and, within a kind, in the reverse of their registration. Written out by hand, so that a test
// comparing against it checks that order rather than repeating the walk.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace KestrinTest {

const std::map<std::string, std::vector<std::string>>& MembersInKindOrder();

} // namespace KestrinTest
