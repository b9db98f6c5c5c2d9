// Names for the SDL key codes that the engine, its key-name table and the scripts' `Keys` table use.
#pragma once

#include <SDL2/SDL_keycode.h>

namespace KestrinEngine::Input::Keycodes {

// Gives SDL's key codes short engine names, each taken straight from its SDLK constant so that a
// code from an SDL event compares equal without translation. The enum is unscoped, so its values
// convert to int by themselves, as tables with an int code field need.
enum Keycodes : int {
    Unknown = SDLK_UNKNOWN,
    Backspace = SDLK_BACKSPACE,
    Tab = SDLK_TAB,
    Return = SDLK_RETURN,
    Escape = SDLK_ESCAPE,
    Space = SDLK_SPACE,
    Delete = SDLK_DELETE,
    // SDL codes a letter key by its lower-case character, so A is 97 and not 65, whether or not
    // Shift is held.
    A = SDLK_a, B = SDLK_b, C = SDLK_c, D = SDLK_d, E = SDLK_e, F = SDLK_f, G = SDLK_g, H = SDLK_h, I = SDLK_i,
    J = SDLK_j, K = SDLK_k, L = SDLK_l, M = SDLK_m, N = SDLK_n, O = SDLK_o, P = SDLK_p, Q = SDLK_q, R = SDLK_r,
    S = SDLK_s, T = SDLK_t, U = SDLK_u, V = SDLK_v, W = SDLK_w, X = SDLK_x, Y = SDLK_y, Z = SDLK_z,
    F1 = SDLK_F1, F2 = SDLK_F2, F3 = SDLK_F3, F4 = SDLK_F4, F5 = SDLK_F5, F6 = SDLK_F6,
    F7 = SDLK_F7, F8 = SDLK_F8, F9 = SDLK_F9, F10 = SDLK_F10, F11 = SDLK_F11, F12 = SDLK_F12,
    Insert = SDLK_INSERT,
    Home = SDLK_HOME,
    PageUp = SDLK_PAGEUP,
    PageDown = SDLK_PAGEDOWN,
    End = SDLK_END,
    Right = SDLK_RIGHT,
    Left = SDLK_LEFT,
    Up = SDLK_UP,
    Down = SDLK_DOWN,
    LeftCtrl = SDLK_LCTRL,
    LeftShift = SDLK_LSHIFT,
    LeftAlt = SDLK_LALT,
    RightCtrl = SDLK_RCTRL,
    RightShift = SDLK_RSHIFT,
    RightAlt = SDLK_RALT,
    // These are the digits of the main key row; SDL gives the keypad's digits separate SDLK_KP
    // codes.
    Num0 = SDLK_0, Num1 = SDLK_1, Num2 = SDLK_2, Num3 = SDLK_3, Num4 = SDLK_4,
    Num5 = SDLK_5, Num6 = SDLK_6, Num7 = SDLK_7, Num8 = SDLK_8, Num9 = SDLK_9,
};

} // namespace KestrinEngine::Input::Keycodes
