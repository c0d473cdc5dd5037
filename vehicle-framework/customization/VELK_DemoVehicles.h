#pragma once

#include <memory>
#include <vector>

#include "engine/core/Template.h"
#include "vehicle-framework/core/VELK_LoadedAsset.h"

// The demo vehicles the demo scripts spawn and the selection screen offers, shipped as the
// resource "VELK_DemoVehicles".
class VELK_DemoVehicles {
public:
    int instanceId = 0;
    std::vector<std::shared_ptr<engine::Template>> vehicles;

    // None while the resource is not registered.
    static std::shared_ptr<VELK_DemoVehicles> Instance() { return instance.Get(); }

private:
    static inline VELK_LoadedAsset<VELK_DemoVehicles> instance{"VELK_DemoVehicles"};
};
