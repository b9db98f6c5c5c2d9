// The editor's keyboard commands as one table: which command a key press means, given the modifier keys held
// and whether a text box has the focus and an object is selected. The driver's event handling asks it for a
// key-down's commands and carries them out in order. Pure lookup; no state.
//
// With Control (and not Alt) the Control table acts, otherwise the plain table, whose first matching row
// acts; then a plain arrow moves the selection, and Backspace or Delete delete it. A focused text box keeps
// the keys it edits with (Backspace, Delete, Tab, the cursor keys, Return, Control with C, X, V or A): the
// widget kit takes them before the table is asked (WidgetEvents), and the table gives them nothing while a
// box has the focus, so they never reach the selection.
#pragma once

#include <SDL.h>

#include <vector>

namespace KestrinEngine {

enum class EditorKeyAction {
    // The selected object.
    ScaleSelection, // by (dx, dy)
    MoveSelection, // by (dx, dy), marks "Level" dirty
    RaiseSelection, // z by dy
    ResetRotation,
    ToggleLock,
    AddFollowScript,
    AddFinalFallScript,
    FocusCameraOnSelection,
    SnapSelection,
    DuplicateSelection,
    DeleteSelection,
    // The editor.
    UnlockAll,
    Undo,
    Redo,
    Save,
    TranslationTool,
    RotationTool,
    ScaleTool,
    CacheStatistics,
    SelectCamera,
    PlayGame,
    // The properties window's panels (keypad); `panel` says which sub-panel.
    OpenObjectEditor,
    ShowSpaceTab,
    ShowArchetypesTab,
    ShowAssetsPanel,
    ShowLinksPage,
    ShowExportPage,
};

struct EditorKeyCommand {
    EditorKeyAction action;
    int dx = 0;
    int dy = 0;
    int panel = 0;

    bool operator==(const EditorKeyCommand&) const = default;
};

struct EditorKeyPress {
    SDL_Keycode key = SDLK_UNKNOWN;
    bool control = false; // left or right Control held
    bool alt = false; // left or right Alt held
    bool focus = false; // a text box has the keyboard focus
    bool selected = false; // an object is selected
    bool selectedHasSprite = false;
};

class EditorKeyMap {
public:
    // The commands of one key press, in the order they are carried out; empty when the key means nothing.
    static std::vector<EditorKeyCommand> Commands(const EditorKeyPress& press);

    // The steps of a selection nudge and of a Control+arrow scale, in world units.
    static constexpr int Step = 10;
};

} // namespace KestrinEngine
