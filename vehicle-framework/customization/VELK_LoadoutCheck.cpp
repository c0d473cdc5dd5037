#include "vehicle-framework/customization/VELK_LoadoutCheck.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"

bool VELK_LoadoutCheck::Within(float value, Range range) {
    return std::isfinite(value) && value >= range.low && value <= range.high;
}

bool VELK_LoadoutCheck::IsColour(const engine::Color& color) {
    for (float component : {color.r, color.g, color.b, color.a})
        if (!Within(component, kColourComponent)) return false;
    return true;
}

std::string VELK_LoadoutCheck::Text(const engine::Color& color) {
    return fmt::format("({}, {}, {}, {})", color.r, color.g, color.b, color.a);
}

std::string VELK_LoadoutCheck::Name(std::string_view saveFileName, std::string_view vehicleName) {
    return fmt::format("\"{}\"", saveFileName.empty() ? vehicleName : saveFileName);
}

int VELK_LoadoutCheck::Tuning(VELK_CustomizationData& data, const VELK_CustomizationData& fallback,
                              const engine::Component& reporter, std::string_view loadoutName) {
    using Data = VELK_CustomizationData;
    struct Figure {
        const char* field;
        float Data::*member;
        Range range;
    };
    static constexpr Figure kFigures[] = {
        {"suspensionDistanceFront", &Data::suspensionDistanceFront, kTravel},
        {"suspensionDistanceRear", &Data::suspensionDistanceRear, kTravel},
        {"suspensionSpringForceFront", &Data::suspensionSpringForceFront, kSpring},
        {"suspensionSpringForceRear", &Data::suspensionSpringForceRear, kSpring},
        {"suspensionDamperFront", &Data::suspensionDamperFront, kDamper},
        {"suspensionDamperRear", &Data::suspensionDamperRear, kDamper},
        {"suspensionTargetFront", &Data::suspensionTargetFront, kTarget},
        {"suspensionTargetRear", &Data::suspensionTargetRear, kTarget},
        {"cambersFront", &Data::cambersFront, kCamber},
        {"cambersRear", &Data::cambersRear, kCamber},
        {"gearShiftingThreshold", &Data::gearShiftingThreshold, kThreshold},
        {"clutchThreshold", &Data::clutchThreshold, kThreshold},
    };
    int replaced = 0;
    for (const Figure& figure : kFigures) {
        float& value = data.*figure.member;
        if (Within(value, figure.range)) continue;
        engine::LogWarning(
            reporter,
            fmt::format("Loadout {}: {} {} is outside {} to {}; the car's own {} is used.",
                        loadoutName, figure.field, value, figure.range.low, figure.range.high,
                        fallback.*figure.member));
        value = fallback.*figure.member;
        ++replaced;
    }
    struct Colour {
        const char* field;
        engine::Color Data::*member;
    };
    static constexpr Colour kColours[] = {{"headlightColor", &Data::headlightColor},
                                          {"wheelSmokeColor", &Data::wheelSmokeColor}};
    for (const Colour& colour : kColours) {
        engine::Color& value = data.*colour.member;
        if (IsColour(value)) continue;
        engine::LogWarning(
            reporter,
            fmt::format("Loadout {}: {} {} is not a colour (each component {} to {}); the car's "
                        "own {} is used.",
                        loadoutName, colour.field, Text(value), kColourComponent.low,
                        kColourComponent.high, Text(fallback.*colour.member)));
        value = fallback.*colour.member;
        ++replaced;
    }
    return replaced;
}
