// Tab 1, "Archetypes": the project's archetypes and kits.
#pragma once

namespace KestrinEngine {

class EditorEngine;

// The object editor's "New Archetype" and "Overwrite Archetype".
void NewArchetypeCall(EditorEngine* editor);
void OverwriteArchetypeCall(EditorEngine* editor);
// The side bar's "3": the Archetypes tab on its archetypes page.
void ArchetypesModeCall(EditorEngine* editor);

} // namespace KestrinEngine
