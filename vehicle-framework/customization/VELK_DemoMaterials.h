#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "vehicle-framework/core/VELK_LoadedAsset.h"

// The demo materials and the shaders they started with ("VELK_DemoMaterials"), for authoring;
// nothing reads it while the game runs.
class VELK_DemoMaterials {
public:
    struct MaterialStructure {
        std::shared_ptr<engine::Material> material;
        std::string defaultShader;

        // Filled from the material's shader the first time it is read empty.
        const std::string& DefaultShader() {
            if (defaultShader.empty() && material) defaultShader = material->shaderName;
            return defaultShader;
        }
    };

    int instanceId = 0;
    std::vector<MaterialStructure> demoMaterials;
    std::vector<std::shared_ptr<engine::Material>> vehicleBodyMaterials;
    std::vector<std::shared_ptr<engine::Material>> wheelBlurMaterials;

    static std::shared_ptr<VELK_DemoMaterials> Instance() { return instance.Get(); }

private:
    static inline VELK_LoadedAsset<VELK_DemoMaterials> instance{"VELK_DemoMaterials"};
};
