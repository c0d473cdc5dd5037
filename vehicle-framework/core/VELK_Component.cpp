#include "vehicle-framework/core/VELK_Component.h"

#include <fmt/format.h>

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "vehicle-framework/core/VELK_VehicleAccess.h"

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
        VELK_CarController* found = VELK_VehicleAccess::ControllerInParents(*this);
        _carController = VELK_VehicleAccess::RefTo(found);
        if (found) Register(found, this);
    }
    return _carController.Get();
}

void VELK_Component::SetCarController(VELK_CarController* carController) {
    _carController = VELK_VehicleAccess::RefTo(carController);
}

void VELK_Component::Initialize(VELK_CarController* connectedCarController) {
    _carController = VELK_VehicleAccess::RefTo(connectedCarController);
    Register(CarController(), this);
}

void VELK_Component::Register(VELK_CarController* carController, VELK_Component* component) {
    if (!carController) {
        engine::LogError(
            *this,
            fmt::format(
                "This component named {} is missing VELK_CarController on parent. Be sure this "
                "component is child object of the VELK_CarController!",
                (component ? component : this)->ToString()));
        SetEnabled(false);
        return;
    }
    _carController = VELK_VehicleAccess::RefTo(carController);
    if (component) component->RegisterPart(*carController);
}

void VELK_Component::OnCreate() {
    if (!CarController() && !MayLiveWithoutController()) {
        engine::LogError(
            *this,
            fmt::format(
                "Couldn't found VELK_CarController in parent, this component named {} is disabled!",
                name()));
        SetEnabled(false);
    }
}

void VELK_Component::OnEnable() {
    ResetPart();
}

void VELK_Component::OnDisable() {
    ResetPart();
}

void VELK_Component::RemapReferences(const engine::ReferenceMap& map) {
    VELK_VehicleAccess::Remap(map, _carController);
}
