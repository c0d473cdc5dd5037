#include "vehicle-framework/core/VELK_GroundMaterials.h"

#include "engine/core/Resources.h"

std::shared_ptr<VELK_GroundMaterials> VELK_GroundMaterials::Instance() {
    std::shared_ptr<VELK_GroundMaterials> loaded = instance.lock();
    if (!loaded) {
        loaded = engine::Resources::Load<VELK_GroundMaterials>("VELK_GroundMaterials");
        instance = loaded;
    }
    return loaded;
}
