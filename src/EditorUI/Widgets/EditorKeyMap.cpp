// The editor's key table.
#include "EditorUI/Widgets/EditorKeyMap.h"

#include <optional>

namespace KestrinEngine {

namespace {

using Action = EditorKeyAction;
using Command = EditorKeyCommand;

// Translates one key press into editor commands without carrying them out. Commands picks the
// Control table or the plain table, takes at most one row from it, and then handles deleting and
// moving the selection itself. The plain table is ordered by condition: first the keys that work
// despite a focused text box, then those that need no selection, and last those that act on the
// selected object.
bool IsArrow(SDL_Keycode key)
{
    return key == SDLK_LEFT || key == SDLK_RIGHT || key == SDLK_UP || key == SDLK_DOWN;
}

// Left x - 1, Right x + 1, Up y + 1, Down y - 1, times the step.
Command ArrowCommand(Action action, SDL_Keycode key)
{
    Command command{action};
    switch (key) {
    case SDLK_LEFT: command.dx = -EditorKeyMap::Step; break;
    case SDLK_RIGHT: command.dx = EditorKeyMap::Step; break;
    case SDLK_UP: command.dy = EditorKeyMap::Step; break;
    // Down arrives here, as does any key that is not an arrow, so callers check IsArrow first.
    default: command.dy = -EditorKeyMap::Step; break;
    }
    return command;
}

std::optional<Command> ControlRow(const EditorKeyPress& press)
{
    // Arrows are settled here: with Control held and nothing selected they mean nothing.
    if (IsArrow(press.key)) {
        return press.selected ? std::optional(ArrowCommand(Action::ScaleSelection, press.key)) : std::nullopt;
    }
    switch (press.key) {
    case SDLK_l: return Command{Action::UnlockAll};
    case SDLK_z: return Command{Action::Undo};
    case SDLK_s: return Command{Action::Save};
    case SDLK_y: return Command{Action::Redo};
    default: return std::nullopt;
    }
}

// Keypad 4 to 9 open the assets panels in this order.
constexpr int AssetsPanelOfKeypad[] = {2, 3, 4, 5, 1, 0};

std::optional<Command> KeypadRow(SDL_Keycode key)
{
    switch (key) {
    case SDLK_KP_0: return Command{Action::OpenObjectEditor};
    case SDLK_KP_1: return Command{Action::ShowSpaceTab, 0, 0, 0};
    case SDLK_KP_2: return Command{Action::ShowSpaceTab, 0, 0, 1};
    case SDLK_KP_3: return Command{Action::ShowArchetypesTab};
    case SDLK_KP_4:
    case SDLK_KP_5:
    case SDLK_KP_6:
    case SDLK_KP_7:
    case SDLK_KP_8:
    // The keypad codes 1 to 9 are consecutive in SDL, so the difference is an index from 0 to 5:
    // keypad 4 opens panel 2, keypad 9 panel 0. The case labels keep it inside the array.
    case SDLK_KP_9: return Command{Action::ShowAssetsPanel, 0, 0, AssetsPanelOfKeypad[key - SDLK_KP_4]};
    case SDLK_KP_MINUS: return Command{Action::ShowLinksPage};
    case SDLK_KP_MULTIPLY: return Command{Action::ShowExportPage};
    default: return std::nullopt;
    }
}

std::optional<Command> PlainRow(const EditorKeyPress& press)
{
    const SDL_Keycode key = press.key;
    // Stands before the focus test, so it also works while a text box has the focus. It moves z by
    // one, not by Step.
    if ((key == SDLK_UP || key == SDLK_DOWN) && press.alt && !press.control && press.selected) {
        return Command{Action::RaiseSelection, 0, key == SDLK_UP ? 1 : -1};
    }
    if (key == SDLK_F5) {
        return Command{Action::PlayGame};
    }
    // Every row below gives way to typing; F5 above does not.
    if (press.focus) {
        return std::nullopt;
    }
    if (const auto keypad = KeypadRow(key)) {
        return keypad;
    }
    switch (key) {
    case SDLK_q:
    case SDLK_1: return Command{Action::TranslationTool};
    case SDLK_w:
    case SDLK_2: return Command{Action::RotationTool};
    case SDLK_e:
    case SDLK_3: return Command{Action::ScaleTool};
    case SDLK_p: return Command{Action::CacheStatistics};
    case SDLK_c: return Command{Action::SelectCamera};
    default: break;
    }
    // The letters below act on the selected object, so without one they mean nothing.
    if (!press.selected) {
        return std::nullopt;
    }
    switch (key) {
    case SDLK_t: return Command{Action::ResetRotation};
    case SDLK_l: return Command{Action::ToggleLock};
    case SDLK_g: return Command{Action::AddFollowScript};
    case SDLK_h: return Command{Action::AddFinalFallScript};
    case SDLK_f: return Command{Action::FocusCameraOnSelection};
    case SDLK_d: return Command{Action::DuplicateSelection};
    // Snapping needs a sprite; an object without one gets no command.
    case SDLK_s: return press.selectedHasSprite ? std::optional(Command{Action::SnapSelection}) : std::nullopt;
    default: return std::nullopt;
    }
}

} // namespace

std::vector<EditorKeyCommand> EditorKeyMap::Commands(const EditorKeyPress& press)
{
    std::vector<Command> commands;
    // These two keys skip both tables, so only the selection step below can give them a meaning.
    const bool erases = press.key == SDLK_BACKSPACE || press.key == SDLK_DELETE;
    if (!erases) {
        // Control together with Alt counts as plain, so Control+Alt+S is looked up as S. The
        // Control table gives Save for Control+S whether or not a text box has the focus.
        const auto row = press.control && !press.alt ? ControlRow(press) : PlainRow(press);
        if (row) {
            commands.push_back(*row);
        }
    }
    if (press.focus || !press.selected) {
        return commands;
    }
    if (erases) {
        commands.push_back({Action::DeleteSelection});
    } else if (IsArrow(press.key) && !press.alt && !press.control) {
        // The plain table has no row for an arrow without modifiers, so the move is the only
        // command such a press yields.
        commands.push_back(ArrowCommand(Action::MoveSelection, press.key));
    }
    return commands;
}

} // namespace KestrinEngine
