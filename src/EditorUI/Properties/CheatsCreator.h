// The cheats page of the properties window's Export/Links tab: designers define cheats for play-testing, each
// a line of Lua that the game runs when a key is pressed, under a name. The list is the engine's
// CheatCreator; every change rewrites the component script CheatScript.lua from its template, so that an
// object carrying that script runs each cheat's line when its key is pressed. The script is what outlasts
// the run: the first look at the list in a run reads back the cheats an earlier run wrote.
//
// The page is reached with the "Cheats" button of the export page. Its input widgets are found by name: the
// three line boxes "Cheat Name 1" to "Cheat Name 3" (the command, joined without separators), the chooser
// "Key Name" and the box "Command Name" (the cheat's name). Each cheat's row carries the cheat's name, command
// and key as its widgets' name, group and tag.
#pragma once

namespace KestrinEngine {

class CheatCreator;
struct EditorContext;
class PropertiesListBuilder;

// Appends the page's widgets (rows a 25th of the window's height high) to the builder's list; `row` is the
// next free row afterwards.
void BuildCheatsPage(PropertiesListBuilder& page, int& row);

// "Cheats" on the export page: the cheats page.
void ShowCheatsPageCall(EditorContext& context);
// "Save Cheat": a new cheat, or, after asking, new line and key for the cheat of that name; the script is
// rewritten and the page rebuilt. Refused with a red line: no key, no name, a name that is no identifier.
void SaveCheatCall(EditorContext& context);
// "Edit" of a cheat's row: the page's boxes and chooser show that cheat (its line in parts of 45 characters,
// the third box holding the rest, so that "Save Cheat" keeps the whole line).
void EditCheatCall(EditorContext& context);
// "Delete" of a cheat's row: after asking, the cheat leaves the list and the script.
void DeleteCheatCall(EditorContext& context);

// The engine's cheat list, with the cheats of the script on disk read back the first time.
CheatCreator& EditorCheats(EditorContext& context);

} // namespace KestrinEngine
