// The editor's handling of the keys, the wheel and dropped files that reach the driver: the key table's
// commands (EditorKeyMap) carried out on the selection, the tools, the undo stack, the project and the
// properties window; the wheel away from the game view scrolling the properties window; dropped files going
// to the asset panels, the object editor's boxes and the back window's drop-in. The widget kit has seen each
// event first (WidgetEvents); the game-view tools take the clicks, the wheel and the drops over the game view
// after it (EditorEngine::HandleGameViewEvent). Main thread, inside the engine's event pump.
#pragma once

#include "EditorUI/Widgets/EditorKeyMap.h"

#include <SDL.h>

#include <string>

namespace KestrinEngine {

struct DriverContext;

namespace EditorInput {

// A key press: its commands from the key table, in order.
void KeyDown(DriverContext& context, const SDL_KeyboardEvent& key);
// One command of the key table.
void Run(DriverContext& context, const EditorKeyCommand& command);
// A wheel step away from the game view scrolls the properties window.
void Wheel(DriverContext& context, const SDL_MouseWheelEvent& wheel);
// A dropped file for the assets tab's panel or the object editor's boxes, then the back window's drop-in.
void FileDropped(DriverContext& context, const std::string& path);

} // namespace EditorInput

} // namespace KestrinEngine
