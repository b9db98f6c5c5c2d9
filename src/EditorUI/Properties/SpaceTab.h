// Tab 2, "Space": the level's objects as a tree (rows to lock, edit, delete and, for nested objects, drag
// onto a new parent), or the project's spaces (levels): rename the current one, create an empty one, load or
// forget a saved one. The tab's widgets name their object with its id in decimal, their space with its
// name. The builder is EditorPropertiesWindow::SwitchPropertiesToSpace.
#pragma once

namespace KestrinEngine {

struct EditorContext;
class EditorPropertiesWindow;
class GameObject;

// Appends to the Space tab's list the row of a nested object (its drag button, "Edit" and "Delete",
// indented by 10 pixels per level of depth) on `row`, then the rows of its children, one level deeper;
// `row` ends on the row after them. A null object adds nothing.
void AddUIForChildren(EditorPropertiesWindow& window, GameObject* object, int& row, int depth);

// The object rows' buttons: ask, then delete the row's object; select it in the object editor; make the
// object under the mouse where the drag ended the parent of the dragged one.
void DeleteObjectFromSpaceList(EditorContext& context);
void EditObjectFromSpaceList(EditorContext& context);
void DragToParentCall(EditorContext& context);

// The spaces panel: the name typed for a new space; the current space's new name; create the space typed;
// load or forget the row's space.
void SetNewSpaceNameCall(EditorContext& context);
void RenameCurrentSpaceCall(EditorContext& context);
void CreateSpaceCall(EditorContext& context);
void LoadSpaceCall(EditorContext& context);
void DeleteSpaceCall(EditorContext& context);

// The side bar's "1" and "2": the Space tab on its object list or on its spaces panel.
void ShowObjectListCall(EditorContext& context);
void ShowSpacesCall(EditorContext& context);

} // namespace KestrinEngine
