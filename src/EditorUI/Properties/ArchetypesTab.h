// Tab 1, "Archetypes": the project's archetypes and kits, on two pages chosen by the buttons under the tab's
// title (archetypesMode_ 1 the kits page, any other value the archetypes page). The archetypes page lists
// every archetype with buttons that place a copy in the level ("Add"), make the prototype itself the
// selection so that the object editor edits it ("Edit"), put it into the current kit ("Quickify") and delete
// it ("Delete"); the kits page creates kits, makes one current ("Use") and deletes kits. The object editor's
// "New Archetype" and "Overwrite Archetype" make archetypes from the selection. Each function is an
// ActivateFunction reading the activated widget's name from the driver.
//
// A deleted archetype's entry stays in the archetype table without a prototype: such entries are not listed,
// and their names can be given to new archetypes.
#pragma once

#include <string>

namespace KestrinEngine {

struct EditorContext;
class GameObject;

// The object editor's "New Archetype": the selection becomes an archetype of its name; when one of that
// name exists, the selection is named "<name> Copy" and becomes that archetype, unless that one exists too
// or the name cannot be an archetype's (a red line, and nothing changes). An archetype's prototype keeps its name: the
// copy alone gets the longer one.
void NewArchetypeCall(EditorContext& context);
// The object editor's "Overwrite Archetype": the archetype named like the selection takes the selection's
// components and settings (made when there is none); the prototype itself as the selection changes nothing.
void OverwriteArchetypeCall(EditorContext& context);
// "Archetypes" (and the side bar's "3"): the archetypes page.
void ArchetypesModeCall(EditorContext& context);
// "Kits": the kits page.
void KitsModeCall(EditorContext& context);

// The archetypes page's buttons, for the archetype the button names.
void AddArchetypeInstanceCall(EditorContext& context);
void EditArchetypeCall(EditorContext& context);
void QuickifyCall(EditorContext& context);
// After asking: the archetype leaves every kit and the quick bar, and its prototype is destroyed (the
// selection is dropped when it was the prototype); the next save removes its file.
void DeleteArchetypeCall(EditorContext& context);

// The kits page's buttons: the kit named in the "Kit Name" box is made ("Default" and an empty name are
// refused with a red line); a kit becomes current; after asking, a kit is deleted and "Default" is current.
void CreateKitCall(EditorContext& context);
void UseKitCall(EditorContext& context);
void DeleteKitCall(EditorContext& context);

// The prototype named `name`: the one stored under that name, else one that has been renamed to it since
// (the next save stores it so); null for none, also for a prototype renamed away from that name.
GameObject* GetArchetype(EditorContext& context, const std::string& name);
// The object editor's rename of the object it shows, marking the category it belongs to. A prototype's name
// names its file: it may not be empty, more than one plain file name ("Archetype - <name>.arch") or another
// archetype's name (a red line, and the name is kept); its archetype's table name and file follow the new
// name at the next save, and the kits that hold it are marked too. True when the name changed.
bool RenameObject(EditorContext& context, GameObject& object, const std::string& name);
// Stores a copy of the object as the archetype of its name (the kit manager's registration) unless an
// archetype of that name exists or the name cannot name an archetype's file; true when the copy was stored.
// A null object is a fault of the program.
bool AddObjectToArchetypeList(EditorContext& context, GameObject* object);

} // namespace KestrinEngine
