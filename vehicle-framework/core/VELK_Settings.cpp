#include "vehicle-framework/core/VELK_Settings.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

std::shared_ptr<VELK_Settings> VELK_Settings::Instance() {
    return instance.Get();
}

const VELK_Settings::BehaviorType* VELK_Settings::SelectedBehaviorType() const {
    if (!overrideBehavior) return nullptr;
    if (behaviorSelectedIndex < 0 ||
        behaviorSelectedIndex >= static_cast<int>(behaviorTypes.size())) {
        engine::Log::Warning(fmt::format(
            "Selected behavior index {} is out of the behavior types ({}), no behavior will be "
            "applied.",
            behaviorSelectedIndex, behaviorTypes.size()));
        return nullptr;
    }
    return &behaviorTypes[static_cast<std::size_t>(behaviorSelectedIndex)];
}

std::string_view VELK_Settings::MobileControllerName(MobileController value) {
    switch (value) {
        case MobileController::TouchScreen:
            return "TouchScreen";
        case MobileController::Gyro:
            return "Gyro";
        case MobileController::SteeringWheel:
            return "SteeringWheel";
        case MobileController::Joystick:
            return "Joystick";
    }
    return "TouchScreen";
}
