#pragma once

#include <string>
#include <string_view>

namespace engine {

// Control paths name one control of a device layout: "<Keyboard>/w", "<Gamepad>/leftStick/x",
// "<Mouse>/delta". Paths compare without case.
class InputControlPath {
public:
    // "Keyboard" for "<Keyboard>/w"; empty when the path names no device layout.
    static std::string_view DeviceLayout(std::string_view path);
    // "leftStick/x" for "<Gamepad>/leftStick/x"; empty when the path names no device layout.
    static std::string_view ControlPart(std::string_view path);

    static bool MatchesLayout(std::string_view path, std::string_view layout);
    static bool IsKeyboardBinding(std::string_view path) { return MatchesLayout(path, "Keyboard"); }
    static bool IsGamepadBinding(std::string_view path) { return MatchesLayout(path, "Gamepad"); }
    static bool IsMouseBinding(std::string_view path) { return MatchesLayout(path, "Mouse"); }

    // A pattern matches the control it names and every control below it: "<Mouse>" (or plain
    // "Mouse") matches all mouse controls, "<Gamepad>/leftStick" both of its axes.
    static bool Matches(std::string_view pattern, std::string_view path);

    // What a player reads: "W", "Left Shift", "Left Stick/X", "Button South".
    static std::string ToHumanReadableString(std::string_view path);

    static bool EqualsIgnoringCase(std::string_view a, std::string_view b);
    static std::string ToLower(std::string_view text);
};

}  // namespace engine
