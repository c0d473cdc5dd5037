#pragma once

#include <memory>
#include <vector>

#include "engine/core/Template.h"
#include "vehicle-framework/core/VELK_LoadedAsset.h"

// The wheel models a vehicle can be given, shipped as the resource "VELK_ChangableWheels"; a
// loadout's wheel is an index into `wheels`.
class VELK_ChangableWheels {
public:
    struct ChangableWheels {
        std::shared_ptr<engine::Template> wheel;
    };

    std::vector<ChangableWheels> wheels;

    // The loaded resource; none while it is not registered (the next read tries again).
    static std::shared_ptr<VELK_ChangableWheels> Instance();

private:
    static inline VELK_LoadedAsset<VELK_ChangableWheels> instance{"VELK_ChangableWheels"};
};
