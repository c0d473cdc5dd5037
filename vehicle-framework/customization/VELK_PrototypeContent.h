#pragma once

#include <memory>
#include <vector>

#include "engine/core/Template.h"
#include "vehicle-framework/core/VELK_LoadedAsset.h"

// Prototype vehicles for authoring ("VELK_PrototypeContent"); nothing reads it while the game
// runs.
class VELK_PrototypeContent {
public:
    int instanceId = 0;
    std::vector<std::shared_ptr<engine::Template>> vehicles;

    static std::shared_ptr<VELK_PrototypeContent> Instance() { return instance.Get(); }

private:
    static inline VELK_LoadedAsset<VELK_PrototypeContent> instance{"VELK_PrototypeContent"};
};
