/*
 * Translates between key codes and control names through one table indexed by the enum's integer
 * value. The table must follow the order of KeyCode exactly; a list that is too short still
 * compiles and leaves empty names at the end.
 */
#include "engine/input/KeyCode.h"

#include <array>

#include "engine/input/InputControlPath.h"

namespace engine {

namespace {

// clang-format off
constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
    "",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "upArrow", "downArrow", "leftArrow", "rightArrow",
    "space", "escape", "enter", "backspace", "tab", "delete", "insert", "home", "end", "pageUp",
    "pageDown",
    "leftShift", "rightShift", "leftCtrl", "rightCtrl", "leftAlt", "rightAlt",
    "minus", "equals", "comma", "period", "slash", "semicolon", "quote", "leftBracket",
    "rightBracket", "backslash", "backquote",
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12",
};
// clang-format on

}  // namespace

std::string_view KeyControlName(KeyCode key) {
    const int i = static_cast<int>(key);
    // Keeps None, Count and out-of-range casts away from the table.
    if (i <= 0 || i >= kKeyCodeCount) return {};
    return kNames[static_cast<std::size_t>(i)];
}

KeyCode KeyFromControlName(std::string_view name) {
    if (name.empty()) return KeyCode::None;
    // A linear scan that starts past None's empty slot; the first match wins.
    for (int i = 1; i < kKeyCodeCount; ++i)
        if (InputControlPath::EqualsIgnoringCase(kNames[static_cast<std::size_t>(i)], name))
            return static_cast<KeyCode>(i);
    return KeyCode::None;
}

}  // namespace engine
