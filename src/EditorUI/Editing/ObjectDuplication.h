// Duplicating the selected object (the editor's D key): a copy of its components, name and save flag as a
// new object of the level space, numbered after the original ("Box" gives "Box (1)", "Box 9" gives
// "Box 10"), woken and selected.
#pragma once

#include <string>

namespace KestrinEngine {

class EditingHost;
class GameObject;

// The first run of digits in the name, plus one, replaces every run of digits; a name without digits gets
// " (1)". The number is counted up in its text, so a run of any length never overflows, and leading zeros go
// ("Rock 007" gives "Rock 8", "Rock2 (3)" gives "Rock3 (3)").
std::string NextDuplicateName(const std::string& name);

// The copy of the selected object, now selected; null (and nothing done) without a selection.
GameObject* DuplicateSelectedObject(EditingHost& host);

} // namespace KestrinEngine
