#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "vehicle-framework/core/VELK_Component.h"
#include "vehicle-framework/customization/VELK_CustomizationLoadout.h"

class VELK_VehicleUpgrade_CustomizationManager;
class VELK_VehicleUpgrade_DecalManager;
class VELK_VehicleUpgrade_NeonManager;
class VELK_VehicleUpgrade_PaintManager;
class VELK_VehicleUpgrade_SirenManager;
class VELK_VehicleUpgrade_SpoilerManager;
class VELK_VehicleUpgrade_UpgradeManager;
class VELK_VehicleUpgrade_WheelManager;

// The vehicle part that owns the customization loadout, keeps it in the preferences store as
// JSON under saveFileName, and drives the upgrade managers on its object and below.
class VELK_Customizer : public VELK_Component {
public:
    // After the controller and the default order, so the parts it tunes have set themselves up.
    static constexpr int ExecutionOrder = 10;

    enum class InitializeMethod {
        AtCreation = 0,
        WhenEnabled = 1,
        WhenStarted = 2,
        DelayedOnePhysicsStep = 3
    };

    std::string saveFileName;
    // Kept with the part; nothing reads it.
    bool autoInitialize = true;
    bool autoLoadLoadout = true;
    bool autoSave = true;
    InitializeMethod initializeMethod = InitializeMethod::WhenStarted;
    // None after a stored text that holds no loadout; GetLoadout makes a default one then.
    std::shared_ptr<VELK_CustomizationLoadout> loadout =
        std::make_shared<VELK_CustomizationLoadout>();

    engine::Ref<VELK_VehicleUpgrade_PaintManager> _paintManager;
    engine::Ref<VELK_VehicleUpgrade_WheelManager> _wheelManager;
    engine::Ref<VELK_VehicleUpgrade_UpgradeManager> _upgradeManager;
    engine::Ref<VELK_VehicleUpgrade_SpoilerManager> _spoilerManager;
    engine::Ref<VELK_VehicleUpgrade_SirenManager> _sirenManager;
    engine::Ref<VELK_VehicleUpgrade_CustomizationManager> _customizationManager;
    engine::Ref<VELK_VehicleUpgrade_DecalManager> _decalManager;
    engine::Ref<VELK_VehicleUpgrade_NeonManager> _neonManager;

    // Each manager: the cached one, else the first on this object or below (inactive included).
    VELK_VehicleUpgrade_PaintManager* PaintManager();
    VELK_VehicleUpgrade_WheelManager* WheelManager();
    VELK_VehicleUpgrade_UpgradeManager* UpgradeManager();
    VELK_VehicleUpgrade_SpoilerManager* SpoilerManager();
    VELK_VehicleUpgrade_SirenManager* SirenManager();
    VELK_VehicleUpgrade_CustomizationManager* CustomizationManager();
    VELK_VehicleUpgrade_DecalManager* DecalManager();
    VELK_VehicleUpgrade_NeonManager* NeonManager();

    VELK_CustomizationLoadout& GetLoadout();
    // Replaces the loadout with the stored one when the key exists. A stored text that is not a
    // loadout (malformed, wrong types) gives the default loadout and a warning.
    void Load();
    // Stores the loadout's JSON under saveFileName.
    void Save();
    // Applies the loadout through every manager: paint, wheel, upgrade, spoiler, siren,
    // customization, decal, neon.
    void Initialize();
    using VELK_Component::Initialize;
    // Forgets the stored loadout and brings every manager back to the vehicle's own state.
    void Delete();
    void HideAll();
    void ShowAll();
    // The reset hook; nothing to put back.
    void Reload() {}

    void RegisterPart(VELK_CarController& carController) override;
    void ResetPart() override;
    // Authoring reset: the loadout is kept under the vehicle's name.
    void Reset();
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    engine::Routine InitializeAfterPhysicsStep();
};
