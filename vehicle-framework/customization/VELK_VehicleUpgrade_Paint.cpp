#include "vehicle-framework/customization/VELK_VehicleUpgrade_Paint.h"

#include <algorithm>

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

void VELK_VehicleUpgrade_Paint::UpdatePaint(const engine::Color& color) {
    if (!paintMaterial) {
        engine::LogError(*this,
                         "Body material is not selected for this painter, disabling this painter!");
        SetEnabled(false);
        return;
    }
    VELK_CarController* car = CarController();
    if (car) {
        for (engine::MeshRenderer* renderer :
             car->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            for (std::size_t slot = 0; slot < renderer->sharedMaterials().size(); ++slot) {
                // A renderer that took its own copy earlier (the game's record paint does) still
                // counts as a user of the body material.
                if (renderer->SourceMaterial(slot) != paintMaterial) continue;
                std::shared_ptr<engine::Material> own = renderer->materials()[slot];
                if (std::find(instanceMaterials.begin(), instanceMaterials.end(), own) ==
                    instanceMaterials.end())
                    instanceMaterials.push_back(std::move(own));
            }
        }
    }
    for (const std::shared_ptr<engine::Material>& material : instanceMaterials)
        if (material) material->SetColor(id, color);
}
