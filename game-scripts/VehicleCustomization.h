#pragma once

#include <memory>
#include <vector>

#include "engine/core/Template.h"
#include "engine/math/Color.h"
#include "game-scripts/SaveManager.h"

// The game's authored vehicle data, read only at run time: the paint palette (a record's colour
// is a position in it), the rim models and the vehicle catalogue, whose entry i has index i.
class VehicleCustomization {
public:
    std::vector<engine::Color> colors;
    std::vector<std::shared_ptr<engine::Template>> rims;
    std::vector<SaveManager::VehicleInfo> Vehicles;
};
