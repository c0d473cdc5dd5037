#include "vehicle-framework/core/VELK_GroundMaterials.h"

std::shared_ptr<VELK_GroundMaterials> VELK_GroundMaterials::Instance() {
    return instance.Get();
}
