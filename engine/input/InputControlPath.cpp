/*
 * Takes control paths such as "<Keyboard>/w" apart, compares them and makes readable text of them.
 * The other methods build on DeviceLayout, which gives nothing for a path without a bracketed
 * device, or on comparison without regard to case.
 */
#include "engine/input/InputControlPath.h"

#include <cctype>

namespace engine {

namespace {

char Lower(char c) {
    // The cast matters: std::tolower is undefined for negative values, which a plain char can hold
    // for bytes outside ASCII.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool IsUpper(char c) {
    return std::isupper(static_cast<unsigned char>(c)) != 0;
}

// "upArrow" -> "Up Arrow", "f1" -> "F1", "w" -> "W".
std::string TitleWords(std::string_view segment) {
    std::string out;
    for (std::size_t i = 0; i < segment.size(); ++i) {
        const char c = segment[i];
        // Each capital after the first character starts a word, while digits do not: "digit1"
        // becomes "Digit1".
        if (i > 0 && IsUpper(c)) out += ' ';
        out += (i == 0 || out.back() == ' ')
                   ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                   : c;
    }
    return out;
}

// "Mouse" names the device as "<Mouse>" does.
std::string NormalizePattern(std::string_view pattern) {
    if (pattern.empty() || pattern.front() == '<') return std::string(pattern);
    const auto slash = pattern.find('/');
    std::string out = "<";
    // Without a slash the count is npos and the whole pattern is taken as the device.
    out += pattern.substr(0, slash);
    out += '>';
    if (slash != std::string_view::npos) out += pattern.substr(slash);
    return out;
}

}  // namespace

std::string_view InputControlPath::DeviceLayout(std::string_view path) {
    if (path.empty() || path.front() != '<') return {};
    const auto close = path.find('>');
    if (close == std::string_view::npos) return {};
    // For "<Mouse>/x" the bracket closes at 6, so 5 characters from 1 give "Mouse".
    return path.substr(1, close - 1);
}

std::string_view InputControlPath::ControlPart(std::string_view path) {
    // A layout that is not empty proves there is a '>', so the search below cannot fail.
    if (DeviceLayout(path).empty()) return {};
    const auto close = path.find('>');
    std::string_view rest = path.substr(close + 1);
    if (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
    return rest;
}

bool InputControlPath::MatchesLayout(std::string_view path, std::string_view layout) {
    const std::string_view device = DeviceLayout(path);
    return !device.empty() && EqualsIgnoringCase(device, layout);
}

bool InputControlPath::Matches(std::string_view pattern, std::string_view path) {
    const std::string p = NormalizePattern(pattern);
    // An empty pattern matches nothing, rather than being a prefix of every path.
    if (p.empty() || path.size() < p.size()) return false;
    if (!EqualsIgnoringCase(path.substr(0, p.size()), p)) return false;
    // The prefix must end where a segment ends: "<Gamepad>/left" matches "<Gamepad>/left/x" but
    // not "<Gamepad>/leftStick".
    return path.size() == p.size() || path[p.size()] == '/';
}

std::string InputControlPath::ToHumanReadableString(std::string_view path) {
    const std::string_view device = DeviceLayout(path);
    if (device.empty()) return std::string(path);
    std::string_view control = ControlPart(path);
    if (control.empty()) return std::string(device);
    std::string out;
    // Segments are titled one by one and joined again: "<Gamepad>/leftStick/up" becomes "Left
    // Stick/Up".
    while (!control.empty()) {
        const auto slash = control.find('/');
        if (!out.empty()) out += '/';
        out += TitleWords(control.substr(0, slash));
        if (slash == std::string_view::npos) break;
        control.remove_prefix(slash + 1);
    }
    return out;
}

bool InputControlPath::EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

std::string InputControlPath::ToLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = Lower(c);
    return out;
}

}  // namespace engine
