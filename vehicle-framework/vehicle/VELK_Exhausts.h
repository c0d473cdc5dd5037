#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "vehicle-framework/core/VELK_Component.h"

class VELK_Exhaust;

// The add-on that gathers a vehicle's exhaust pipes for its sound.
class VELK_Exhausts : public VELK_Component {
public:
    std::vector<engine::Ref<VELK_Exhaust>> _exhausts;
    // Structure version of the last gathering (0: never).
    std::uint64_t gatheredAt_ = 0;

    // Every exhaust under the vehicle, inactive ones included, as the scene holds them now.
    const std::vector<engine::Ref<VELK_Exhaust>>& Exhaust();

    void RegisterPart(VELK_CarController& carController) override;
    void RemapReferences(const engine::ReferenceMap& map) override;
};
