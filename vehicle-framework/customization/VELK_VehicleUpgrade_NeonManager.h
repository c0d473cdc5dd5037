#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "vehicle-framework/customization/VELK_UpgradeComponent.h"

class VELK_VehicleUpgrade_Neon;

// The neon glow under the car, showing one of the offered materials, stored as its index in
// `neons` (-1 none).
class VELK_VehicleUpgrade_NeonManager : public VELK_UpgradeComponent {
public:
    engine::Ref<VELK_VehicleUpgrade_Neon> _neon;
    int index = -1;
    std::vector<std::shared_ptr<engine::Material>> neons;
    // What the neon shows when there is none.
    std::shared_ptr<engine::Material> neon_Null;

    // The cached neon part, else the first under the manager, else a new "Neon" child with one.
    VELK_VehicleUpgrade_Neon* Neon();
    // The last index of the material in `neons`; -1 when it is not there.
    int FindMaterialIndex(const std::shared_ptr<engine::Material>& material) const;
    void Upgrade(const std::shared_ptr<engine::Material>& material);
    void UpgradeWithoutSave(const std::shared_ptr<engine::Material>& material);
    void Initialize();
    using VELK_UpgradeComponent::Initialize;
    void DisableAll();
    void EnableAll();
    void Restore();

    void RemapReferences(const engine::ReferenceMap& map) override;
};
