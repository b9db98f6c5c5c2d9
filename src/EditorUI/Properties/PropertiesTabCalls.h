// The functions of the properties window's five tab buttons and of the side bar's first icon.
#pragma once

namespace KestrinEngine {

struct EditorContext;

// "Properties": tab 0, the object editor of the selection (empty without one).
void OpenPropertiesTabCall(EditorContext& context);
void OpenArchetypesTabCall(EditorContext& context);
void OpenSpaceTabCall(EditorContext& context);
void OpenAssetsTabCall(EditorContext& context);
void OpenExportTabCall(EditorContext& context);
// The side bar's "0": the object editor of the selection, or a purple line without one.
void OpenComponentPanelCall(EditorContext& context);

} // namespace KestrinEngine
