// What the quick bar's buttons do: page through the kits, and the ends of drags of archetype buttons (a copy
// of the archetype placed in the game view at the mouse, the archetype taken out of the kit over "Kit
// Delete", two buttons swapped). Each is an ActivateFunction reading the activated button from the driver.
#pragma once

namespace KestrinEngine {

struct EditorContext;

void PreviousKitCall(EditorContext& context);
void NextKitCall(EditorContext& context);
// "Kit Delete" released over itself: an archetype button under the mouse (other than "Square") leaves the kit.
void DeleteKitFromDragButton(EditorContext& context);
// An archetype button with a picture released away from it: over "Kit Delete" the archetype leaves the kit
// (never "Square"); over another archetype button the two swap places until the next rebuild; over the game
// view a copy of the archetype is placed at the mouse, just in front of the object there.
void CreateObjectDraggedFromQuickWindow(EditorContext& context);
// An archetype button without a picture released over the game view: a white 40 x 40 "Square" at the mouse.
void CreateSquareCall(EditorContext& context);

} // namespace KestrinEngine
