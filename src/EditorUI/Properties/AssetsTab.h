// Tab 3 of the properties window, "Assets": six panels chosen by the window's `assetsPanel_` (0 art, 1
// shaders, 2 banks, 3 sound variables, 4 sound events, 5 Spine skeletons). The art, shader and skeleton panels
// list what the level lists found in the resource folders as buttons that are dragged, not clicked: released
// over the game view, an asset button does what a drop of its file there does (a new object, or with Shift
// the object under the mouse takes it; a shader the other way round). The sound panels are SoundTabs'.
// Builders append to the window's `importList_` from the row they are given and leave the counter on the
// row after their last widget (a line of tiles not full: its own row).
#pragma once

#include <string_view>

namespace KestrinEngine {

// The member of a sprite that holds its texture's file name; its row in the object editor carries the
// "Import Art" button and shows the file.
inline constexpr std::string_view spriteTextureMember = "textureFileName_";

struct EditorContext;
class EditorPropertiesWindow;

void CreateImportArt(EditorPropertiesWindow& window, int& row);
void CreateImportShaders(EditorPropertiesWindow& window, int& row);
void CreateImportSpines(EditorPropertiesWindow& window, int& row);

// Every asset button and tile: the asset's file goes to the game view's file-drop handling when the drag
// ends over the game view.
void DropAssetCall(EditorContext& context);
// The "Import Art" button of a sprite's rows: a picture chosen in the file dialog is copied into the
// textures folder (a file of that name already there is kept, and the user told) and becomes the selected
// object's sprite texture, which the texture row then shows. A picture that could not be copied is a red
// line and changes nothing.
void ImportArtCall(EditorContext& context);
// The side bar's asset icons: the Assets tab on one panel, the level lists scanned again first.
void ShowArtPanelCall(EditorContext& context);
void ShowShaderPanelCall(EditorContext& context);
void ShowBankPanelCall(EditorContext& context);
void ShowVariablePanelCall(EditorContext& context);
void ShowEventPanelCall(EditorContext& context);
void ShowSpinePanelCall(EditorContext& context);

} // namespace KestrinEngine
