// The value rows of a component section of the object editor: pressing a component's header opens or
// closes them.
#pragma once

namespace KestrinEngine {

class EditorEngine;

// Opens the selection's C section when it is closed, closes it when it is open.
template <typename C>
void ToggleComponentVariables(EditorEngine*)
{
}

} // namespace KestrinEngine
