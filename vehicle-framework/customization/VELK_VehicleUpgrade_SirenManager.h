#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "vehicle-framework/customization/VELK_UpgradeComponent.h"

class VELK_VehicleUpgrade_Siren;

// Shows at most one of the authored sirens (-1 none).
class VELK_VehicleUpgrade_SirenManager : public VELK_UpgradeComponent {
public:
    std::vector<engine::Ref<VELK_VehicleUpgrade_Siren>> sirens;
    int sirenIndex = -1;

    void Initialize();
    using VELK_UpgradeComponent::Initialize;
    void Upgrade(int index);
    void UpgradeWithoutSave(int index);
    void DisableAll();
    void EnableAll();
    void Restore();
    // Authoring: every siren under the manager.
    void GetAllSirens();

    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    void Choose(int index);
    void ShowAll(bool shown);
};
