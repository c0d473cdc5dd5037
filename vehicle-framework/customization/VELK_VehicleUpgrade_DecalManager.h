#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "vehicle-framework/customization/VELK_UpgradeComponent.h"

class VELK_VehicleUpgrade_Decal;

// Four decal locations (0 front, 1 back, 2 left, 3 right), each showing one of the offered decal
// materials, stored as its index in `decals` (-1 none).
class VELK_VehicleUpgrade_DecalManager : public VELK_UpgradeComponent {
public:
    engine::Ref<VELK_VehicleUpgrade_Decal> decalFront;
    engine::Ref<VELK_VehicleUpgrade_Decal> decalBack;
    engine::Ref<VELK_VehicleUpgrade_Decal> decalLeft;
    engine::Ref<VELK_VehicleUpgrade_Decal> decalRight;
    int index_decalFront = -1;
    int index_decalBack = -1;
    int index_decalLeft = -1;
    int index_decalRight = -1;
    std::vector<std::shared_ptr<engine::Material>> decals;
    // What a location shows when it has no decal.
    std::shared_ptr<engine::Material> decal_Null;

    // The last index of the material in `decals`; -1 when it is not there.
    int FindMaterialIndex(const std::shared_ptr<engine::Material>& material) const;
    void Upgrade(int location, const std::shared_ptr<engine::Material>& material);
    void UpgradeWithoutSave(int location, const std::shared_ptr<engine::Material>& material);
    void Initialize();
    using VELK_UpgradeComponent::Initialize;
    void DisableAll();
    void EnableAll();
    void Restore();

    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    // Each location's decal part and stored index, front, back, left, right.
    template <class F>
    void ForEachLocation(F&& f);
    void BlankAll();
    void ShowAll(bool shown);
};
