#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/core/Template.h"

namespace content {

// Traffic car templates, each a box body with wheel models, lamps and an engine loop, driven by
// a KX_TrafficCar. They are authored far behind the road's start, so a fresh pool is placed
// ahead of the camera on the run's first frame.
inline constexpr std::array<std::string_view, 4> kTrafficCarPaths = {
    "Traffic/Hatch", "Traffic/Saloon", "Traffic/Van", "Traffic/Lorry"};

std::shared_ptr<engine::Template> TrafficCarTemplate(std::string_view path);
void RegisterTrafficCars();

}  // namespace content
