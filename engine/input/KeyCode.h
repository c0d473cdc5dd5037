#pragma once

#include <string_view>

namespace engine {

// Keyboard keys. Dense from 0 so key states index an array; Count is not a key.
// clang-format off
enum class KeyCode : int {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Space, Escape, Return, Backspace, Tab, Delete, Insert, Home, End, PageUp, PageDown,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Minus, Equals, Comma, Period, Slash, Semicolon, Quote, LeftBracket, RightBracket, Backslash,
    Backquote,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
// clang-format on

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

// The key's control name under "<Keyboard>/" ("w", "1", "upArrow", "leftShift", "enter");
// empty for None.
std::string_view KeyControlName(KeyCode key);
// The key a control name names, compared without case; None when it names no key.
KeyCode KeyFromControlName(std::string_view name);

}  // namespace engine
