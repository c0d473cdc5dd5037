#include "vehicle-framework/core/VELK_FiniteGuard.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

float VELK_FiniteGuard::Filter(float value, const engine::Component& owner, std::string_view what) {
    if (std::isfinite(value)) return value;
    if (!warned)
        engine::Log::Warning(
            fmt::format("{}: non-finite {} ({}) is treated as 0.", owner.ToString(), what, value));
    warned = true;
    return 0.0f;
}

VELK_Inputs VELK_FiniteGuard::Filter(const VELK_Inputs& inputs, const engine::Component& owner,
                                     std::string_view snapshot) {
    VELK_Inputs out = inputs;
    auto filter = [&](float& value, std::string_view field) {
        if (!std::isfinite(value))
            value = Filter(value, owner, fmt::format("{} of {}", field, snapshot));
    };
    filter(out.throttleInput, "throttleInput");
    filter(out.brakeInput, "brakeInput");
    filter(out.steerInput, "steerInput");
    filter(out.handbrakeInput, "handbrakeInput");
    filter(out.clutchInput, "clutchInput");
    filter(out.nosInput, "nosInput");
    filter(out.mouseInput.x, "mouseInput.x");
    filter(out.mouseInput.y, "mouseInput.y");
    return out;
}

engine::Vector3 VELK_FiniteGuard::Position(const engine::Vector3& position,
                                           std::string_view source) {
    if (std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z))
        return position;
    engine::Log::Warning(
        fmt::format("{}: non-finite position ({}, {}, {}); its non-finite parts are treated as 0.",
                    source, position.x, position.y, position.z));
    auto finite = [](float v) { return std::isfinite(v) ? v : 0.0f; };
    return {finite(position.x), finite(position.y), finite(position.z)};
}

engine::Quaternion VELK_FiniteGuard::Rotation(const engine::Quaternion& rotation,
                                              std::string_view source) {
    if (std::isfinite(rotation.w) && std::isfinite(rotation.x) && std::isfinite(rotation.y) &&
        std::isfinite(rotation.z))
        return rotation;
    engine::Log::Warning(
        fmt::format("{}: non-finite rotation ({}, {}, {}, {}) is treated as no rotation.", source,
                    rotation.w, rotation.x, rotation.y, rotation.z));
    return engine::IdentityRotation();
}
