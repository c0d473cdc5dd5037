#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "vehicle-framework/customization/VELK_UpgradeComponent.h"

class VELK_VehicleUpgrade_Spoiler;

// Shows at most one of the authored spoilers (-1 none) and keeps them in the body colour.
class VELK_VehicleUpgrade_SpoilerManager : public VELK_UpgradeComponent {
public:
    std::vector<engine::Ref<VELK_VehicleUpgrade_Spoiler>> spoilers;
    int spoilerIndex = -1;
    // Kept with the manager; nothing reads it.
    bool paintSpoilers = true;

    void Initialize();
    using VELK_UpgradeComponent::Initialize;
    void Upgrade(int index);
    void UpgradeWithoutSave(int index);
    // Every spoiler, shown or hidden, while one is chosen.
    void Paint(const engine::Color& color);
    void DisableAll();
    void EnableAll();
    void Restore();
    // Authoring: every spoiler under the manager.
    void GetAllSpoilers();

    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    // Shows the chosen spoiler; whether it took the loadout's paint.
    bool Choose(int index);
    void ShowAll(bool shown);
};
