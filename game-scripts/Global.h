#pragma once

#include <memory>

#include "game-scripts/MapsContainer.h"
#include "game-scripts/VehicleCustomization.h"
#include "vehicle-framework/core/VELK_Singleton.h"

// The one place the game's scripts reach the authored data from. Every scene that reads the
// palette, rims, catalogue or maps holds one with both assets set.
class Global : public VELK_Singleton<Global> {
public:
    std::shared_ptr<::VehicleCustomization> VehicleCustomization;
    std::shared_ptr<::MapsContainer> MapsContainer;
};
