#pragma once

#include <functional>
#include <string>

#include "engine/core/SceneObject.h"
#include "tests/support/ReferenceCarFixture.h"

class VELK_Customizer;
class VELK_VehicleUpgrade_CustomizationManager;
class VELK_VehicleUpgrade_DecalManager;
class VELK_VehicleUpgrade_NeonManager;
class VELK_VehicleUpgrade_PaintManager;
class VELK_VehicleUpgrade_SirenManager;
class VELK_VehicleUpgrade_SpoilerManager;
class VELK_VehicleUpgrade_UpgradeManager;
class VELK_VehicleUpgrade_WheelManager;

namespace customization_test {

// The reference car with the content's customizer, built and woken as one batch like a
// catalogue car; `configure` runs on the root before it wakes.
struct CustomizedCar {
    testing_support::ReferenceCar parts;
    VELK_Customizer* customizer = nullptr;
    VELK_VehicleUpgrade_PaintManager* paint = nullptr;
    VELK_VehicleUpgrade_WheelManager* wheels = nullptr;
    VELK_VehicleUpgrade_UpgradeManager* upgrades = nullptr;
    VELK_VehicleUpgrade_SpoilerManager* spoilers = nullptr;
    VELK_VehicleUpgrade_SirenManager* sirens = nullptr;
    VELK_VehicleUpgrade_CustomizationManager* tuning = nullptr;
    VELK_VehicleUpgrade_DecalManager* decals = nullptr;
    VELK_VehicleUpgrade_NeonManager* neon = nullptr;
};

class CustomizedCarFixture : public testing_support::ReferenceCarFixture {
protected:
    static constexpr const char* kKey = "TestCar";

    CustomizedCar SpawnCustomized(
        const std::function<void(engine::SceneObject&, VELK_Customizer&)>& configure = {});
    // One physics step and its frame: enough for every manager to have applied the loadout.
    void Settle() { Step(2); }
};

}  // namespace customization_test
