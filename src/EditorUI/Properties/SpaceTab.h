// Tab 2, "Space": the level's objects as a tree, or the project's spaces (levels).
#pragma once

namespace KestrinEngine {

class EditorEngine;

// The side bar's "1" and "2": the Space tab on its object list or on its spaces panel.
void ShowObjectListCall(EditorEngine* editor);
void ShowSpacesCall(EditorEngine* editor);

} // namespace KestrinEngine
