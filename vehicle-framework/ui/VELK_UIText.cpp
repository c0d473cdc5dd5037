/*
 * Formats floats for UI labels through one shared helper, Fixed, and derives the gear label from
 * the controller's direction, shift flag and gear index.
 */
#include "vehicle-framework/ui/VELK_UIText.h"

#include <cmath>
#include <string_view>

#include <fmt/format.h>

#include "vehicle-framework/vehicle/VELK_CarController.h"

namespace {

std::string Fixed(float value, int decimals) {
    if (!std::isfinite(value)) value = 0.0f;
    std::string text = fmt::format("{:.{}f}", static_cast<double>(value), decimals);
    // At one decimal, -0.04 formats as "-0.0": only minus, zeros and point, so the sign goes.
    // "-0.1" contains a 1 and keeps it.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

}  // namespace

std::string VELK_UIText::F0(float value) {
    return Fixed(std::nearbyint(value), 0);
}

std::string VELK_UIText::F1(float value) {
    return Fixed(value, 1);
}

std::string VELK_UIText::F2(float value) {
    return Fixed(value, 2);
}

std::string VELK_UIText::Gear(const VELK_CarController& vehicle) {
    if (vehicle.direction != 1) return "R";
    if (vehicle.shiftingNow) return "N";
    return F0(static_cast<float>(vehicle.currentGear + 1));
}
