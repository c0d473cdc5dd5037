#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "vehicle-framework/core/VELK_Component.h"

// Recolours every use of one body material on the vehicle, through the renderers' own copies so
// the shared material keeps its authored colour.
class VELK_VehicleUpgrade_Paint : public VELK_Component {
public:
    std::shared_ptr<engine::Material> paintMaterial;
    std::string id = "_DiffuseColor";
    // The vehicle's own copies of paintMaterial found so far, one per renderer slot.
    std::vector<std::shared_ptr<engine::Material>> instanceMaterials;

    void UpdatePaint(const engine::Color& color);
};
