#pragma once

#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "vehicle-framework/customization/VELK_CustomizationData.h"

namespace engine {
class Component;
}

// A stored loadout is outside input: a hand-edited or damaged preferences file can hold a spring
// of 3e38 or a travel of 0, which the car would take at every spawn. Each figure has what a road
// car can physically have (the game's vehicle record uses the same bounds where the figure is
// the same), wider than the tuning sliders so no tuning is refused.
class VELK_LoadoutCheck {
public:
    struct Range {
        float low;
        float high;
    };
    static constexpr Range kTravel{0.01f, 1.0f};         // m
    static constexpr Range kSpring{1000.0f, 500000.0f};  // N/m
    // Up to about critical damping of the stiffest spring on a heavy car's corner.
    static constexpr Range kDamper{0.0f, 100000.0f};  // N·s/m
    static constexpr Range kTarget{0.0f, 1.0f};
    static constexpr Range kCamber{-30.0f, 30.0f};  // degrees
    static constexpr Range kThreshold{0.0f, 1.0f};
    // Per colour component. Not 0..1: the orange paint button stores an alpha of 1.5.
    static constexpr Range kColourComponent{0.0f, 2.0f};

    static bool Within(float value, Range range);
    // Every component finite and within kColourComponent.
    static bool IsColour(const engine::Color& color);
    static std::string Text(const engine::Color& color);

    // Each figure and colour of a stored tuning record that is outside its range, or not finite,
    // is replaced by the fallback's (the car's own), with one warning naming the loadout and the
    // field. Returns how many were replaced.
    static int Tuning(VELK_CustomizationData& data, const VELK_CustomizationData& fallback,
                      const engine::Component& reporter, std::string_view loadoutName);

    // The name a warning gives the loadout: its key in the store, or the vehicle's name.
    static std::string Name(std::string_view saveFileName, std::string_view vehicleName);
};
