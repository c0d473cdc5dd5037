#include "vehicle-framework/core/VELK_Component.h"

#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/SceneObject.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Input.h"
#include "vehicle-framework/vehicle/VELK_OtherAddons.h"

const std::shared_ptr<VELK_Settings>& VELK_Component::VELKSettings() {
    if (!_VELKSettings) _VELKSettings = VELK_Settings::Instance();
    return _VELKSettings;
}

const std::shared_ptr<VELK_GroundMaterials>& VELK_Component::VELKGroundMaterials() {
    if (!_VELKGroundMaterials) _VELKGroundMaterials = VELK_GroundMaterials::Instance();
    return _VELKGroundMaterials;
}

VELK_CarController* VELK_Component::CarController() {
    if (!_carController) {
        VELK_CarController* found = GetComponentInParent<VELK_CarController>(true);
        _carController = found;
        if (found) Register(found, this);
    }
    return _carController.Get();
}

void VELK_Component::SetCarController(VELK_CarController* carController) {
    _carController = carController;
}

void VELK_Component::Initialize(VELK_CarController* connectedCarController) {
    _carController = connectedCarController;
    Register(CarController(), this);
}

void VELK_Component::Register(VELK_CarController* carController, VELK_Component* component) {
    if (!carController) {
        engine::Log::Error("This component named " + (component ? component : this)->ToString() +
                           " is missing VELK_CarController on parent. Be sure this component is "
                           "child object of the VELK_CarController!");
        SetEnabled(false);
        return;
    }
    _carController = carController;
    if (!component) return;

    // First match wins, in this order; a subclass matches its base's row.
    if (auto* input = dynamic_cast<VELK_Input*>(component)) {
        carController->_inputs = input;
        return;
    }
    if (auto* otherAddons = dynamic_cast<VELK_OtherAddons*>(component)) {
        carController->_otherAddons = otherAddons;
        return;
    }
}

void VELK_Component::OnCreate() {
    if (!CarController()) {
        engine::Log::Error("Couldn't found VELK_CarController in parent, this component named " +
                           name() + " is disabled!");
        SetEnabled(false);
    }
}

void VELK_Component::OnEnable() {
    ReloadPart();
}

void VELK_Component::OnDisable() {
    ReloadPart();
}

// Puts the part's run-time state back to rest through its type's reset hook (first match in the
// type order); the part types that have one are tested here in that order.
void VELK_Component::ReloadPart() {
    if (auto* input = dynamic_cast<VELK_Input*>(this)) {
        input->ResetInputs();
        return;
    }
}

void VELK_Component::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(_carController);
}
