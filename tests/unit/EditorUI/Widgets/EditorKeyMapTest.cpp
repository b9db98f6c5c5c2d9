// The editor's keyboard commands: one table of key, modifiers and state to the commands it means.
#include "EditorUI/Widgets/EditorKeyMap.h"

#include <gtest/gtest.h>

#include <string>

namespace KestrinEngine {
namespace {

using A = EditorKeyAction;
using C = EditorKeyCommand;

// Modifiers and state, written as in the table below: c Control, a Alt, f a focused text box, s a selected
// object, p a selected object with a sprite.
EditorKeyPress Press(SDL_Keycode key, const std::string& state)
{
    // The letters may stand in any order, and an empty string means no modifier, no focus and no
    // selection.
    EditorKeyPress press;
    press.key = key;
    press.control = state.find('c') != std::string::npos;
    press.alt = state.find('a') != std::string::npos;
    press.focus = state.find('f') != std::string::npos;
    press.selectedHasSprite = state.find('p') != std::string::npos;
    // A selected object with a sprite is also a selected object, so "p" sets both flags and a row
    // need not write "sp".
    press.selected = press.selectedHasSprite || state.find('s') != std::string::npos;
    return press;
}

// The mapping takes a plain description of the key press and returns the commands it means, so the
// whole table can be checked without a window, an event or an editor.
TEST(EditorKeyMap, KeysToCommands)
{
    struct Row {
        // The key is tested together with the state because its meaning depends on both: Left
        // scales the selection with Control held, moves it without, and does nothing when no
        // object is selected.
        SDL_Keycode key;
        const char* state;
        // An empty list says that the key means nothing in that state.
        std::vector<C> commands;
    };
    // In a command the first two numbers are a horizontal and a vertical step, with up positive,
    // and the third picks a tab or panel; those left out are zero. Rows that expect nothing matter
    // as much as the others: S snaps a selection with a sprite, and does nothing for one without.
    const Row rows[] = {
        // Control table.
        {SDLK_LEFT, "cs", {{A::ScaleSelection, -10, 0}}},
        {SDLK_RIGHT, "cs", {{A::ScaleSelection, 10, 0}}},
        {SDLK_UP, "cs", {{A::ScaleSelection, 0, 10}}},
        {SDLK_DOWN, "cs", {{A::ScaleSelection, 0, -10}}},
        {SDLK_LEFT, "c", {}},
        {SDLK_LEFT, "cf", {}},
        {SDLK_c, "cf", {}},
        {SDLK_c, "cs", {}},
        {SDLK_l, "c", {{A::UnlockAll}}},
        {SDLK_x, "cs", {}},
        {SDLK_z, "c", {{A::Undo}}},
        {SDLK_z, "cf", {{A::Undo}}},
        {SDLK_s, "c", {{A::Save}}},
        {SDLK_s, "cfp", {{A::Save}}},
        {SDLK_y, "c", {{A::Redo}}},
        {SDLK_a, "cs", {}},
        {SDLK_v, "cs", {}},
        {SDLK_l, "cf", {{A::UnlockAll}}},
        {SDLK_d, "cs", {}},
        // Plain table.
        {SDLK_TAB, "fs", {}},
        {SDLK_TAB, "s", {}},
        {SDLK_LEFT, "fs", {}},
        {SDLK_RIGHT, "fs", {}},
        {SDLK_RETURN, "fs", {}},
        {SDLK_RETURN, "s", {}},
        {SDLK_UP, "as", {{A::RaiseSelection, 0, 1}}},
        {SDLK_DOWN, "as", {{A::RaiseSelection, 0, -1}}},
        {SDLK_UP, "a", {}},
        {SDLK_q, "", {{A::TranslationTool}}},
        {SDLK_1, "s", {{A::TranslationTool}}},
        {SDLK_q, "f", {}},
        {SDLK_w, "", {{A::RotationTool}}},
        {SDLK_2, "", {{A::RotationTool}}},
        {SDLK_e, "", {{A::ScaleTool}}},
        {SDLK_3, "", {{A::ScaleTool}}},
        {SDLK_p, "", {{A::CacheStatistics}}},
        {SDLK_t, "s", {{A::ResetRotation}}},
        {SDLK_t, "", {}},
        {SDLK_l, "s", {{A::ToggleLock}}},
        {SDLK_l, "fs", {}},
        {SDLK_g, "s", {{A::AddFollowScript}}},
        {SDLK_h, "s", {{A::AddFinalFallScript}}},
        {SDLK_h, "", {}},
        {SDLK_KP_0, "", {{A::OpenObjectEditor}}},
        {SDLK_KP_0, "f", {}},
        {SDLK_KP_1, "", {{A::ShowSpaceTab, 0, 0, 0}}},
        {SDLK_KP_2, "", {{A::ShowSpaceTab, 0, 0, 1}}},
        {SDLK_KP_3, "", {{A::ShowArchetypesTab}}},
        {SDLK_KP_4, "", {{A::ShowAssetsPanel, 0, 0, 2}}},
        {SDLK_KP_5, "", {{A::ShowAssetsPanel, 0, 0, 3}}},
        {SDLK_KP_6, "", {{A::ShowAssetsPanel, 0, 0, 4}}},
        {SDLK_KP_7, "", {{A::ShowAssetsPanel, 0, 0, 5}}},
        {SDLK_KP_8, "", {{A::ShowAssetsPanel, 0, 0, 1}}},
        {SDLK_KP_9, "", {{A::ShowAssetsPanel, 0, 0, 0}}},
        {SDLK_KP_MINUS, "", {{A::ShowLinksPage}}},
        {SDLK_KP_MULTIPLY, "", {{A::ShowExportPage}}},
        {SDLK_f, "s", {{A::FocusCameraOnSelection}}},
        {SDLK_s, "p", {{A::SnapSelection}}},
        {SDLK_s, "s", {}},
        {SDLK_d, "s", {{A::DuplicateSelection}}},
        {SDLK_c, "", {{A::SelectCamera}}},
        {SDLK_F5, "", {{A::PlayGame}}},
        {SDLK_F5, "f", {{A::PlayGame}}},
        {SDLK_F5, "ca", {{A::PlayGame}}},
        // Control with Alt falls through to the plain table.
        {SDLK_s, "cap", {{A::SnapSelection}}},
        {SDLK_LEFT, "cas", {}},
        // Nudges, after the tables.
        {SDLK_LEFT, "s", {{A::MoveSelection, -10, 0}}},
        {SDLK_RIGHT, "s", {{A::MoveSelection, 10, 0}}},
        {SDLK_UP, "s", {{A::MoveSelection, 0, 10}}},
        {SDLK_DOWN, "s", {{A::MoveSelection, 0, -10}}},
        {SDLK_LEFT, "", {}},
        // Backspace and Delete belong to a focused box, else delete the selection.
        {SDLK_BACKSPACE, "fs", {}},
        {SDLK_DELETE, "fs", {}},
        {SDLK_BACKSPACE, "s", {{A::DeleteSelection}}},
        {SDLK_DELETE, "cs", {{A::DeleteSelection}}},
        {SDLK_DELETE, "", {}},
        {SDLK_m, "s", {}},
    };
    // The rows do not depend on each other, so a failing one does not stop the rest from being
    // checked.
    for (const Row& row : rows) {
        // The whole list is compared, so a surplus command, a wrong order or a wrong number fails
        // as well as a missing command. The message names the key and its state, as the row itself
        // has no name.
        EXPECT_EQ(EditorKeyMap::Commands(Press(row.key, row.state)), row.commands)
            << SDL_GetKeyName(row.key) << " [" << row.state << "]";
    }
}

} // namespace
} // namespace KestrinEngine
