#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/core/Template.h"

class VehicleCustomization;

namespace content {

// The name under which the garage's and the runs' Global finds the palette, rims and catalogue.
inline constexpr std::string_view kVehicleCustomizationName = "VehicleCustomization";

// The drivable cars, in catalogue order (entry i is catalogue vehicle i). Each is the reference
// car rebuilt with its own mass, power and drive layout, plus what the game needs on a player's
// car: the input part, the driving aids, a Vehicle with its paint and rimmed wheel holders, and
// the hood and wheel camera mounts.
inline constexpr std::array<std::string_view, 3> kCataloguePaths = {
    "Vehicles/CityHatch", "Vehicles/SportCoupe", "Vehicles/TouringEstate"};

// Rim models, in the order the rim buttons offer them.
inline constexpr std::array<std::string_view, 3> kRimPaths = {"Rims/Classic", "Rims/Sport",
                                                              "Rims/Offroad"};

// The palette, the rims and the catalogue, with every car template and rim registered under
// its path.
std::shared_ptr<VehicleCustomization> VehicleCustomizationAsset();
// Registers the asset, the catalogue cars and the rims with engine::Resources.
void RegisterCatalogue();

}  // namespace content
