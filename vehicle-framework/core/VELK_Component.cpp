#include "vehicle-framework/core/VELK_Component.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/SceneObject.h"
#include "vehicle-framework/vehicle/VELK_AeroDynamics.h"
#include "vehicle-framework/vehicle/VELK_Axle.h"
#include "vehicle-framework/vehicle/VELK_Axles.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Clutch.h"
#include "vehicle-framework/vehicle/VELK_Differential.h"
#include "vehicle-framework/vehicle/VELK_Engine.h"
#include "vehicle-framework/vehicle/VELK_Gearbox.h"
#include "vehicle-framework/vehicle/VELK_Input.h"
#include "vehicle-framework/vehicle/VELK_Limiter.h"
#include "vehicle-framework/vehicle/VELK_Nos.h"
#include "vehicle-framework/vehicle/VELK_OtherAddons.h"
#include "vehicle-framework/vehicle/VELK_Stability.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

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
    if (auto* enginePart = dynamic_cast<VELK_Engine*>(component)) {
        carController->_engine = enginePart;
        return;
    }
    if (auto* clutch = dynamic_cast<VELK_Clutch*>(component)) {
        carController->_clutch = clutch;
        return;
    }
    if (auto* gearbox = dynamic_cast<VELK_Gearbox*>(component)) {
        carController->_gearbox = gearbox;
        return;
    }
    if (auto* differential = dynamic_cast<VELK_Differential*>(component)) {
        carController->_differential = differential;
        return;
    }
    if (auto* axles = dynamic_cast<VELK_Axles*>(component)) {
        carController->_axles = axles;
        return;
    }
    if (auto* axle = dynamic_cast<VELK_Axle*>(component)) {
        VELK_Axles* manager = carController->AxleManager();
        // An axle belongs to the holder's list; without a holder it has no place.
        if (!manager) {
            SetEnabled(false);
            return;
        }
        std::vector<engine::Ref<VELK_Axle>>& listed = manager->Axles();
        if (std::find(listed.begin(), listed.end(), engine::Ref<VELK_Axle>(axle)) == listed.end())
            listed.emplace_back(axle);
        return;
    }
    // Wheels are found through the controller's wheel list, not a cache.
    if (dynamic_cast<VELK_WheelCollider*>(component)) return;
    if (auto* aero = dynamic_cast<VELK_AeroDynamics*>(component)) {
        carController->_aero = aero;
        return;
    }
    if (auto* input = dynamic_cast<VELK_Input*>(component)) {
        carController->_inputs = input;
        return;
    }
    if (auto* stability = dynamic_cast<VELK_Stability*>(component)) {
        carController->_stability = stability;
        return;
    }
    if (auto* otherAddons = dynamic_cast<VELK_OtherAddons*>(component)) {
        carController->_otherAddons = otherAddons;
        return;
    }
    // Add-ons live in the holder; without one they have no place.
    if (auto* limiter = dynamic_cast<VELK_Limiter*>(component)) {
        if (VELK_OtherAddons* holder = carController->OtherAddonsManager())
            holder->_limiter = limiter;
        else
            SetEnabled(false);
        return;
    }
    if (auto* nos = dynamic_cast<VELK_Nos*>(component)) {
        if (VELK_OtherAddons* holder = carController->OtherAddonsManager())
            holder->_nos = nos;
        else
            SetEnabled(false);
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
    if (auto* enginePart = dynamic_cast<VELK_Engine*>(this)) return enginePart->Reload();
    if (auto* clutch = dynamic_cast<VELK_Clutch*>(this)) return clutch->Reload();
    if (auto* gearbox = dynamic_cast<VELK_Gearbox*>(this)) return gearbox->Reload();
    if (auto* differential = dynamic_cast<VELK_Differential*>(this)) return differential->Reload();
    if (auto* axle = dynamic_cast<VELK_Axle*>(this)) return axle->Reload();
    if (auto* wheel = dynamic_cast<VELK_WheelCollider*>(this)) return wheel->Reload();
    if (auto* aero = dynamic_cast<VELK_AeroDynamics*>(this)) return aero->Reload();
    if (auto* input = dynamic_cast<VELK_Input*>(this)) return input->ResetInputs();
    if (auto* limiter = dynamic_cast<VELK_Limiter*>(this)) return limiter->Reload();
    if (auto* nos = dynamic_cast<VELK_Nos*>(this)) return nos->Reload();
    if (auto* stability = dynamic_cast<VELK_Stability*>(this)) return stability->Reload();
}

void VELK_Component::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(_carController);
}
