#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "vehicle-framework/core/VELK_Component.h"
#include "vehicle-framework/customization/IVELK_UpgradeComponent.h"

class VELK_CustomizationLoadout;
class VELK_Customizer;

// Base of the upgrade managers: the way to the vehicle's customizer and its loadout. A manager's
// saving operation changes the vehicle and its own state, calls Refresh with itself, then Save
// when the customizer's autoSave is set.
class VELK_UpgradeComponent : public VELK_Component, public IVELK_UpgradeComponent {
public:
    // The customizer's loadout; none, with an error, on a vehicle without a customizer.
    VELK_CustomizationLoadout* Loadout();
    void Save();
    void Load();
    // Copies the given manager's state into the customizer's loadout.
    void Refresh(engine::Component* component);

    void Initialize(VELK_CarController* connectedCarController) override;
    const std::shared_ptr<engine::Life>& LifeToken() const override {
        return engine::Object::LifeToken();
    }

protected:
    // The vehicle's customizer; none, with the error, when it has none.
    VELK_Customizer* CustomizerOrReport();
    // Refresh with this manager, then Save when the customizer saves automatically.
    void RefreshAndSave();
    // A stored index into a list of `count` entries: -1 stays none; one outside the list is
    // treated as none with a warning, since the store is outside input.
    int CheckedIndex(int index, std::size_t count, std::string_view what);
    // How a warning names the loadout: the customizer's key in the store, else the vehicle.
    std::string LoadoutName();
};
