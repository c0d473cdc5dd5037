#pragma once

#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "vehicle-framework/ui/VELK_GamepadIcons.h"

class VELK_VehicleUpgrade_DecalManager;
class VELK_VehicleUpgrade_NeonManager;

namespace content {

// Pictures made in code, each painted once per process on its first draw (headless runs never
// paint them) and shared by every Runtime.

// A view of a map's road for its menu button: "Map_Highway", "Map_CoastRoad" and the variants
// "Highway_Day", "Highway_Night", "CoastRoad_Day", "CoastRoad_Rain"; an unknown name gets the
// day highway.
std::shared_ptr<engine::Texture> MapPicture(const std::string& name);

// The icons of a pad's buttons, sticks and triggers, for rebinding rows.
VELK_GamepadIcons::GamepadIcons GamepadIconSprites();

// The decal materials' pictures ("Decal_Stripes", "Decal_Flames", "Decal_Number"), white where
// the material's colour shows; none for another name.
std::shared_ptr<engine::Texture> DecalPicture(const std::string& name);
void DressDecals(VELK_VehicleUpgrade_DecalManager& manager);
// The neon materials glow in their colour.
void DressNeons(VELK_VehicleUpgrade_NeonManager& manager);

}  // namespace content
