// The export page's game-start pickers: the "Game Title" box and the "Start Level" chooser set the two values
// the game needs to start (the title and the first level) and mark the project for saving. Both are
// ActivateFunctions reading the activated widget's text from the driver.
#pragma once

namespace KestrinEngine {

struct EditorContext;

// The engine's game title becomes the box's text (each edit activates the box, so it follows the typing).
void GameTitleCall(EditorContext& context);
// The start level becomes the project space named like the chosen option; a name that is no space of the
// project changes nothing.
void StartLevelCall(EditorContext& context);

} // namespace KestrinEngine
