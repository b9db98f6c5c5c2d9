// The functions of the properties window's five tab buttons and of the side bar's first icon.
#pragma once

namespace KestrinEngine {

class EditorEngine;

// "Properties": tab 0, the object editor of the selection (empty without one).
void OpenPropertiesTabCall(EditorEngine* editor);
void OpenArchetypesTabCall(EditorEngine* editor);
void OpenSpaceTabCall(EditorEngine* editor);
void OpenAssetsTabCall(EditorEngine* editor);
void OpenExportTabCall(EditorEngine* editor);
// The side bar's "0": the object editor of the selection, or a purple line without one.
void OpenComponentPanelCall(EditorEngine* editor);

} // namespace KestrinEngine
