// The editor's handling of the keys, mouse buttons, wheel and dropped files that reach the driver: the key
// table's commands (EditorKeyMap) carried out on the selection, the tools, the undo stack, the project and
// the properties window; clicks and the right-drag pan for the game-view tools; the wheel zooming the game
// view or scrolling the properties window; dropped files going to the asset panels, the object editor's
// boxes, the back window's drop-in and the game view. The widget kit has seen each event first
// (WidgetEvents). Main thread, inside the engine's event pump.
#pragma once

#include "EditorUI/EditorKeyMap.h"

#include <SDL.h>

#include <string>

namespace KestrinEngine {

class EditorEngine;

namespace EditorInput {

// A key press: its commands from the key table, in order.
void KeyDown(EditorEngine& editor, const SDL_KeyboardEvent& key);
// One command of the key table.
void Run(EditorEngine& editor, const EditorKeyCommand& command);
void MouseButtonDown(EditorEngine& editor, const SDL_MouseButtonEvent& button);
void Wheel(EditorEngine& editor, const SDL_MouseWheelEvent& wheel);
void FileDropped(EditorEngine& editor, const std::string& path);

// Copies a dropped file of the kind into its resource folder (unless one of its name is there) and lists it:
// 0 pictures, 1 shaders, 3 sound banks (also loaded and listed with the banks), 4 fonts, 5 Spine files. A
// file of another kind gets the red "Error: This file does not match this type" and nothing is copied.
void ImportDroppedFile(EditorEngine& editor, const std::string& path, int kind);

} // namespace EditorInput

} // namespace KestrinEngine
