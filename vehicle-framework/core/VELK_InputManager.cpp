#include "vehicle-framework/core/VELK_InputManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionMap.h"
#include "vehicle-framework/core/VELK_InputActions.h"
#include "vehicle-framework/core/VELK_MobileInputs.h"

namespace {

using engine::Input;
using engine::KeyCode;

engine::InputAction* ActionAt(const engine::InputActionAsset& set, int map, int action) {
    const engine::InputActionMap* actionMap = set.GetActionMap(map);
    return actionMap ? actionMap->GetAction(action) : nullptr;
}

float ValueAt(const engine::InputActionAsset& set, int map, int action) {
    const engine::InputAction* a = ActionAt(set, map, action);
    return a ? a->ReadValue<float>() : 0.0f;
}

}  // namespace

VELK_InputManager* VELK_InputManager::Instance() {
    if (VELK_InputManager* kept = kept_.Get()) return kept;
    return VELK_Singleton<VELK_InputManager>::Instance();
}

void VELK_InputManager::GearShiftUp() {
    OnGearShiftedUp.Raise();
}
void VELK_InputManager::GearShiftDown() {
    OnGearShiftedDown.Raise();
}
void VELK_InputManager::ToggleGear(VELK_TransmissionType transmissionType) {
    OnGearToggle.Raise(transmissionType);
}
void VELK_InputManager::AutomaticGear(VELK_SemiAutomaticDNRPGear semiAutomaticDNRPGear) {
    OnAutomaticGear.Raise(semiAutomaticDNRPGear);
}
void VELK_InputManager::ChangeCamera() {
    OnChangedCamera.Raise();
}
void VELK_InputManager::LookBackCamera(bool state) {
    OnLookBackCamera.Raise(state);
}
void VELK_InputManager::HoldOrbitCamera(bool state) {
    OnHoldOrbitCamera.Raise(state);
}
void VELK_InputManager::LowBeamHeadlights() {
    OnPressedLowBeamLights.Raise();
}
void VELK_InputManager::HighBeamHeadlights() {
    OnPressedHighBeamLights.Raise();
}
void VELK_InputManager::IndicatorLeftlights() {
    OnPressedLeftIndicatorLights.Raise();
}
void VELK_InputManager::IndicatorRightlights() {
    OnPressedRightIndicatorLights.Raise();
}
void VELK_InputManager::Indicatorlights() {
    OnPressedIndicatorLights.Raise();
}
void VELK_InputManager::StartEngine() {
    OnStartEngine.Raise();
}
void VELK_InputManager::StopEngine() {
    OnStopEngine.Raise();
}
void VELK_InputManager::SteeringHelper() {
    OnSteeringHelper.Raise();
}
void VELK_InputManager::TractionHelper() {
    OnTractionHelper.Raise();
}
void VELK_InputManager::AngularDragHelper() {
    OnAngularDragHelper.Raise();
}
void VELK_InputManager::ABS() {
    OnABS.Raise();
}
void VELK_InputManager::ESP() {
    OnESP.Raise();
}
void VELK_InputManager::TCS() {
    OnTCS.Raise();
}
void VELK_InputManager::Record() {
    OnRecord.Raise();
}
void VELK_InputManager::Replay() {
    OnReplay.Raise();
}
void VELK_InputManager::TrailDetach() {
    OnTrailerDetach.Raise();
}
void VELK_InputManager::Options() {
    OnOptions.Raise();
}

void VELK_InputManager::OverrideInputs(std::shared_ptr<VELK_Inputs> overriddenInputs) {
    inputs = std::move(overriddenInputs);
    overrideInputs = true;
}

void VELK_InputManager::DisableOverrideInputs() {
    overrideInputs = false;
}

void VELK_InputManager::OnCreate() {
    // Two managers would raise every button twice.
    if (kept_ && kept_.Get() != this) {
        SetEnabled(false);
        engine::Destroy(this);
        return;
    }
    kept_ = this;
    object().KeepAcrossSceneLoads();
    inputs = std::make_shared<VELK_Inputs>();
}

void VELK_InputManager::OnFrame() {
    if (!inputs) inputs = std::make_shared<VELK_Inputs>();
    if (overrideInputs) return;
    const std::shared_ptr<VELK_Settings>& settings = VELKSettings();
    if (!settings) return;
    if (settings->mobileControllerEnabled)
        MobileInputs();
    else if (settings->useNewInputSystem)
        NewInputs();
    else
        OldInputs();
}

void VELK_InputManager::MobileInputs() {
    // Nothing on a phone moves the pointer for the camera; a delta left from another path must
    // not keep it orbiting.
    inputs->mouseInput = engine::Vector2(0.0f);
    const VELK_MobileInputs* mobile = VELK_MobileInputs::Instance();
    if (!mobile) return;
    inputs->throttleInput = mobile->throttleInput;
    inputs->brakeInput = mobile->brakeInput;
    inputs->steerInput = mobile->steerInput;
    inputs->handbrakeInput = mobile->ebrakeInput;
    inputs->nosInput = mobile->nosInput;
}

void VELK_InputManager::OldInputs() {
    VELK_Inputs& in = *inputs;
    in.throttleInput = std::clamp(Input::GetAxis("VELK_Throttle"), 0.0f, 1.0f);
    // The brake is the axis's negative half.
    in.brakeInput = std::clamp(-Input::GetAxis("VELK_Brake"), 0.0f, 1.0f);
    in.steerInput = std::clamp(Input::GetAxis("VELK_Steering"), -1.0f, 1.0f);
    in.clutchInput = std::clamp(Input::GetAxis("VELK_Clutch"), 0.0f, 1.0f);
    in.handbrakeInput = std::clamp(Input::GetAxis("VELK_Handbrake"), 0.0f, 1.0f);
    in.nosInput = std::clamp(Input::GetAxis("VELK_Nos"), 0.0f, 1.0f);
    in.mouseInput = engine::Vector2(Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y"));

    if (Input::GetKeyDown(KeyCode::I)) StartEngine();
    if (Input::GetKeyDown(KeyCode::O)) StopEngine();
    if (Input::GetKeyDown(KeyCode::LeftShift)) GearShiftUp();
    if (Input::GetKeyDown(KeyCode::LeftControl)) GearShiftDown();
    if (Input::GetKeyDown(KeyCode::C)) ChangeCamera();
    if (Input::GetKeyDown(KeyCode::L)) LowBeamHeadlights();
    if (Input::GetKeyDown(KeyCode::K)) HighBeamHeadlights();
    if (Input::GetKeyDown(KeyCode::Q)) IndicatorLeftlights();
    if (Input::GetKeyDown(KeyCode::E)) IndicatorRightlights();
    if (Input::GetKeyDown(KeyCode::Z)) Indicatorlights();
    LookBackCamera(Input::GetKey(KeyCode::B));
    if (Input::GetKeyDown(KeyCode::R)) Record();
    if (Input::GetKeyDown(KeyCode::P)) Replay();
    if (Input::GetKeyDown(KeyCode::T)) TrailDetach();
}

void VELK_InputManager::NewInputs() {
    if (!inputActionsInstance) {
        const std::shared_ptr<VELK_InputActions> asset = VELK_InputActions::Instance();
        if (!asset || !asset->inputActions) return;
        inputActionsInstance = asset->inputActions;
        inputActionsInstance->Enable();
        AttachActions();
    }
    const engine::InputActionAsset& set = *inputActionsInstance;
    VELK_Inputs& in = *inputs;
    in.throttleInput = ValueAt(set, 0, 0);
    in.brakeInput = ValueAt(set, 0, 1);
    in.steerInput = ValueAt(set, 0, 2);
    in.handbrakeInput = ValueAt(set, 0, 3);
    in.nosInput = ValueAt(set, 0, 12);
    in.clutchInput = ValueAt(set, 0, 22);
    const engine::InputAction* look = ActionAt(set, 1, 0);
    in.mouseInput = look ? look->ReadValue<engine::Vector2>() : engine::Vector2(0.0f);
}

// The set is addressed by position: map 0 driving, 1 camera, 2 recorder.
void VELK_InputManager::AttachActions() {
    const engine::InputActionAsset& set = *inputActionsInstance;
    using Context = engine::InputAction::CallbackContext;
    auto performed = [&](int map, int action, std::function<void()> press) {
        if (engine::InputAction* a = ActionAt(set, map, action))
            actionHandlers_.list.push_back(
                a->performed.Subscribe([press = std::move(press)](const Context&) { press(); }));
    };
    auto held = [&](int map, int action, void (*raise)(bool)) {
        engine::InputAction* a = ActionAt(set, map, action);
        if (!a) return;
        actionHandlers_.list.push_back(
            a->performed.Subscribe([raise](const Context&) { raise(true); }));
        actionHandlers_.list.push_back(
            a->canceled.Subscribe([raise](const Context&) { raise(false); }));
    };

    performed(0, 4, StartEngine);
    performed(0, 5, LowBeamHeadlights);
    performed(0, 6, HighBeamHeadlights);
    performed(0, 7, IndicatorRightlights);
    performed(0, 8, IndicatorLeftlights);
    performed(0, 9, Indicatorlights);
    performed(0, 10, GearShiftUp);
    performed(0, 11, GearShiftDown);
    performed(0, 13, TrailDetach);
    for (int gear = 0; gear < 6; ++gear)
        performed(0, 15 + gear, [gear] { OnGearShiftedTo.Raise(gear); });
    performed(0, 21, [] { OnGearShiftedTo.Raise(-1); });

    performed(1, 1, ChangeCamera);
    held(1, 2, LookBackCamera);
    held(1, 4, HoldOrbitCamera);

    performed(2, 0, Record);
    performed(2, 1, Replay);
}
