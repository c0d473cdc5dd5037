#pragma once

#include <string>

class VELK_CarController;

// The framework UI's number patterns: "F0" whole numbers (halves to even), "F1" and "F2" that
// many decimals. A value that rounds to zero reads without a minus sign.
class VELK_UIText {
public:
    static std::string F0(float value);
    static std::string F1(float value);
    static std::string F2(float value);
    // "N" while shifting forward, the gear counted from 1, or "R" in reverse.
    static std::string Gear(const VELK_CarController& vehicle);
};
