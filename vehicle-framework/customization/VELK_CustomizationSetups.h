#pragma once

#include <memory>

#include "engine/core/Template.h"
#include "vehicle-framework/core/VELK_LoadedAsset.h"

// One ready set-up per customization manager kind ("VELK_CustomizationSetups"), for authoring;
// nothing reads it while the game runs.
class VELK_CustomizationSetups {
public:
    std::shared_ptr<engine::Template> customization;
    std::shared_ptr<engine::Template> decals;
    std::shared_ptr<engine::Template> neons;
    std::shared_ptr<engine::Template> paints;
    std::shared_ptr<engine::Template> sirens;
    std::shared_ptr<engine::Template> spoilers;
    std::shared_ptr<engine::Template> upgrades;
    std::shared_ptr<engine::Template> wheels;

    static std::shared_ptr<VELK_CustomizationSetups> Instance() { return instance.Get(); }

private:
    static inline VELK_LoadedAsset<VELK_CustomizationSetups> instance{"VELK_CustomizationSetups"};
};
