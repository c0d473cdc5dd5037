#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "vehicle-framework/core/IVELK_Component.h"
#include "vehicle-framework/core/VELK_GroundMaterials.h"
#include "vehicle-framework/core/VELK_Settings.h"

class VELK_CarController;

// Base of every part that belongs to one vehicle. At creation a part finds its controller among
// its parents (inactive ones included) and registers into the controller's part caches; a part
// without a controller disables itself. Parts that override the creation, enable or disable hook
// call this base's hook too.
//
// Each part type brings its own row of the registration and of the enable/disable reset by
// overriding RegisterPart and ResetPart in its own source; the base knows no part type.
class VELK_Component : public engine::Component, public IVELK_Component {
public:
    std::shared_ptr<VELK_Settings> _VELKSettings;
    std::shared_ptr<VELK_GroundMaterials> _VELKGroundMaterials;
    engine::Ref<VELK_CarController> _carController;

    const std::shared_ptr<VELK_Settings>& VELKSettings();
    const std::shared_ptr<VELK_GroundMaterials>& VELKGroundMaterials();

    // Looks the controller up when the cache is missing and registers this part with what it
    // found; none when the part has no controller above it.
    VELK_CarController* CarController();
    // Stores the controller without registering.
    void SetCarController(VELK_CarController* carController);

    void Initialize(VELK_CarController* connectedCarController) override;
    const std::shared_ptr<engine::Life>& LifeToken() const override {
        return engine::Object::LifeToken();
    }

    // Puts the part into the controller's cache of its kind (or the add-on holder's) through the
    // component's RegisterPart.
    void Register(VELK_CarController* carController, VELK_Component* component);

    // The type's registration row: what it fills in the controller's caches or the add-on
    // holder's; a part with no place there disables itself. A type derived from another part
    // type inherits its base's row, and overrides it only when its own row comes first in the
    // registration order.
    virtual void RegisterPart(VELK_CarController& /*carController*/) {}
    // The type's reset row, run when the part is enabled and again when it is disabled: its
    // run-time state back to rest. Same inheritance rule as RegisterPart.
    virtual void ResetPart() {}
    // A part that may sit where no controller is above it (a trailer's own hitch): its creation
    // neither logs nor disables it when none is found.
    virtual bool MayLiveWithoutController() const { return false; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const engine::ReferenceMap& map) override;
};
