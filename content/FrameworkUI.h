#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Template.h"

namespace content {

// The framework's dashboard canvas: readouts, needle, lamps, gauges, recorder marks, the
// dashboard buttons and gear controls, a settings panel with its drop-downs and demo scene
// buttons, an information pop-up and the area whose drags orbit the camera. Laid out on the
// desktop's 1280 × 720 reference canvas.
inline constexpr std::string_view kDashboardPath = "UI/VELK_Dashboard";
// The telemetry overlay: four wheel columns and the vehicle block. The settings name it as the
// panel the scene manager makes when telemetry is on.
inline constexpr std::string_view kTelemetryPath = "UI/VELK_Telemetry";

std::shared_ptr<engine::Template> DashboardTemplate();
std::shared_ptr<engine::Template> TelemetryTemplate();
void RegisterFrameworkUI();

}  // namespace content
