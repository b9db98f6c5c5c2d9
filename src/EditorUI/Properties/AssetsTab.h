// Tab 3, "Assets": the project's art, shaders, banks, sound variables and events, skeletons and fonts.
#pragma once

namespace KestrinEngine {

class EditorEngine;

// The "Import Art" button of a sprite's rows: a picture chosen in the file dialog becomes the sprite's.
void ImportArtCall(EditorEngine* editor);
// The side bar's asset icons: the Assets tab on one panel.
void ShowArtPanelCall(EditorEngine* editor);
void ShowShaderPanelCall(EditorEngine* editor);
void ShowBankPanelCall(EditorEngine* editor);
void ShowVariablePanelCall(EditorEngine* editor);
void ShowEventPanelCall(EditorEngine* editor);
void ShowSpinePanelCall(EditorEngine* editor);

} // namespace KestrinEngine
