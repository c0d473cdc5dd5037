/*
 * Maps one button type to an input action and to a lamp state. A click runs Perform, which calls
 * the matching static operation of the input manager, then CheckImage, which reads the state back
 * from the active player vehicle's components. CheckImage also runs on enabling and whenever the
 * vehicle-changed event arrives, through a subscription held from OnEnable to OnDisable.
 */
#include "vehicle-framework/ui/VELK_UI_DashboardButton.h"

#include <optional>

#include "engine/core/MethodTable.h"
#include "vehicle-framework/addons/VELK_TrailerAttacher.h"
#include "vehicle-framework/addons/VELK_TruckTrailer.h"
#include "vehicle-framework/core/VELK_Events.h"
#include "vehicle-framework/core/VELK_InputManager.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Gearbox.h"
#include "vehicle-framework/vehicle/VELK_Lights.h"
#include "vehicle-framework/vehicle/VELK_OtherAddons.h"
#include "vehicle-framework/vehicle/VELK_Stability.h"

void VELK_UI_DashboardButton::DeclareMethods(engine::MethodTable& table) {
    table.Add("CheckImage", &VELK_UI_DashboardButton::CheckImage);
}

void VELK_UI_DashboardButton::OnEnable() {
    CheckImage();
    // The callback captures this, so the subscription must not outlive the button; the listener
    // member keeps it until OnDisable resets it.
    onVehicleChanged_ =
        VELK_Events::OnVehicleChanged.Subscribe([this] { VELK_SceneManager_OnVehicleChanged(); });
}

void VELK_UI_DashboardButton::OnDisable() {
    onVehicleChanged_.Reset();
}

void VELK_UI_DashboardButton::OnPointerClick(const engine::PointerEventData&) {
    // Perform comes before CheckImage so that the lamp reflects whatever the operation has already
    // changed.
    Perform();
    CheckImage();
}

void VELK_UI_DashboardButton::Perform() {
    // The operations are static; the lookup keeps the manager alive in scenes that lack one.
    VELK_InputManager::Instance();
    using T = VELK_TransmissionType;
    using G = VELK_SemiAutomaticDNRPGear;
    // TrailAttachDetach takes the default branch here; its detaching happens in CheckImage, which
    // the same click runs next.
    switch (buttonType) {
        case ButtonType::StartEngine:
            VELK_InputManager::StartEngine();
            break;
        case ButtonType::StopEngine:
            VELK_InputManager::StopEngine();
            break;
        case ButtonType::ABS:
            VELK_InputManager::ABS();
            break;
        case ButtonType::ESP:
            VELK_InputManager::ESP();
            break;
        case ButtonType::TCS:
            VELK_InputManager::TCS();
            break;
        case ButtonType::Headlights:
            VELK_InputManager::LowBeamHeadlights();
            break;
        case ButtonType::LeftIndicator:
            VELK_InputManager::IndicatorLeftlights();
            break;
        case ButtonType::RightIndicator:
            VELK_InputManager::IndicatorRightlights();
            break;
        case ButtonType::HazardLights:
            VELK_InputManager::Indicatorlights();
            break;
        case ButtonType::GearUp:
            VELK_InputManager::GearShiftUp();
            break;
        case ButtonType::GearDown:
            VELK_InputManager::GearShiftDown();
            break;
        case ButtonType::ChangeCamera:
            VELK_InputManager::ChangeCamera();
            break;
        case ButtonType::SteeringHelper:
            VELK_InputManager::SteeringHelper();
            break;
        case ButtonType::TractionHelper:
            VELK_InputManager::TractionHelper();
            break;
        case ButtonType::AngularDragHelper:
            VELK_InputManager::AngularDragHelper();
            break;
        // Both types send the same request, but only GearToggleAutomatic has a lamp case in
        // CheckImage, so a GearToggle button leaves its lamp alone.
        case ButtonType::GearToggle:
        case ButtonType::GearToggleAutomatic:
            VELK_InputManager::ToggleGear(T::Automatic);
            break;
        case ButtonType::GearToggleDNRP:
            VELK_InputManager::ToggleGear(T::Automatic_DNRP);
            break;
        case ButtonType::GearToggleManual:
            VELK_InputManager::ToggleGear(T::Manual);
            break;
        case ButtonType::AutomaticGear_D:
            VELK_InputManager::AutomaticGear(G::D);
            break;
        case ButtonType::AutomaticGear_N:
            VELK_InputManager::AutomaticGear(G::N);
            break;
        case ButtonType::AutomaticGear_R:
            VELK_InputManager::AutomaticGear(G::R);
            break;
        case ButtonType::AutomaticGear_P:
            VELK_InputManager::AutomaticGear(G::P);
            break;
        case ButtonType::Options:
            VELK_InputManager::Options();
            break;
        default:
            break;
    }
}

void VELK_UI_DashboardButton::CheckImage() {
    VELK_SceneManager* sceneManager = VELK_SceneManager::Existing();
    VELK_CarController* vehicle = sceneManager ? sceneManager->activePlayerVehicle.Get() : nullptr;
    // The trailer button has no lamp: each check lets the towed trailer go.
    if (buttonType == ButtonType::TrailAttachDetach) {
        // Each link may be absent: no vehicle, no addons manager, no attacher or no attached
        // trailer all end the chain in null, and nothing is detached.
        VELK_OtherAddons* addons = vehicle ? vehicle->OtherAddonsManager() : nullptr;
        VELK_TrailerAttacher* attacher = addons ? addons->TrailAttacher() : nullptr;
        if (VELK_TruckTrailer* trailer = attacher ? attacher->attachedTrailer.Get() : nullptr)
            trailer->DetachTrailer();
        return;
    }
    // With no active vehicle there is no state to read, so the lamp keeps the one it had.
    if (!imageOn || !vehicle) return;

    // Three outcomes are kept apart: true lights the lamp, false turns it off, and empty means
    // that no state was found and the lamp is not touched. A plain bool would switch lamps off for
    // types without a lamp case.
    std::optional<bool> on;
    VELK_Stability* stability = vehicle->Stability();
    // The pointer to member lets one helper read whichever stability flag a case names. It writes
    // to the local result by reference, and leaves it empty when the vehicle has no stability
    // component.
    auto aid = [&](bool VELK_Stability::*flag) {
        if (stability) on = stability->*flag;
    };
    // Compares the gearbox's current type with the button's own. With a Manual gearbox, the
    // GearToggleManual button gets true, while GearToggleDNRP and GearToggleAutomatic get false
    // and go dark at their next check.
    auto gear = [&](VELK_TransmissionType type) {
        if (VELK_Gearbox* gearbox = vehicle->Gearbox()) on = gearbox->transmissionType == type;
    };
    switch (buttonType) {
        case ButtonType::ABS:
            aid(&VELK_Stability::ABS);
            break;
        case ButtonType::ESP:
            aid(&VELK_Stability::ESP);
            break;
        case ButtonType::TCS:
            aid(&VELK_Stability::TCS);
            break;
        case ButtonType::SteeringHelper:
            aid(&VELK_Stability::steeringHelper);
            break;
        case ButtonType::TractionHelper:
            aid(&VELK_Stability::tractionHelper);
            break;
        case ButtonType::AngularDragHelper:
            aid(&VELK_Stability::angularDragHelper);
            break;
        case ButtonType::Headlights:
            // The lamp follows the low beams alone, matching the click, which calls
            // LowBeamHeadlights.
            if (VELK_Lights* lights = vehicle->Lights()) on = lights->lowBeamHeadlights;
            break;
        case ButtonType::GearToggleAutomatic:
            gear(VELK_TransmissionType::Automatic);
            break;
        case ButtonType::GearToggleDNRP:
            gear(VELK_TransmissionType::Automatic_DNRP);
            break;
        case ButtonType::GearToggleManual:
            gear(VELK_TransmissionType::Manual);
            break;
        default:
            break;
    }
    // A TCS button on a vehicle without a stability component arrives here empty and changes
    // nothing; with the component present and TCS off, it holds false and deactivates the lamp
    // object.
    if (on) imageOn->SetActive(*on);
}
