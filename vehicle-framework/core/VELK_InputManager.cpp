#include "vehicle-framework/core/VELK_InputManager.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include <fmt/format.h>

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionMap.h"
#include "vehicle-framework/core/VELK_InputActions.h"
#include "vehicle-framework/core/VELK_MobileInputs.h"

namespace {

using engine::Input;
using engine::KeyCode;

// What the manager reads at each position of the set, for the message when one is missing.
const char* ActionMeaning(int map, int action) {
    static const char* const driving[] = {"Throttle",
                                          "Brake",
                                          "Steering",
                                          "Handbrake",
                                          "StartEngine",
                                          "LowBeamHeadlights",
                                          "HighBeamHeadlights",
                                          "IndicatorRight",
                                          "IndicatorLeft",
                                          "Indicators",
                                          "GearShiftUp",
                                          "GearShiftDown",
                                          "NOS",
                                          "TrailDetach",
                                          "(unused)",
                                          "Gear1",
                                          "Gear2",
                                          "Gear3",
                                          "Gear4",
                                          "Gear5",
                                          "Gear6",
                                          "GearReverse",
                                          "Clutch"};
    static const char* const camera[] = {"Look", "ChangeCamera", "LookBack", "(unused)",
                                         "HoldOrbit"};
    static const char* const recorder[] = {"Record", "Replay"};
    auto at = [action](const auto& names) -> const char* {
        return action >= 0 && action < static_cast<int>(std::size(names)) ? names[action] : "?";
    };
    switch (map) {
        case 0:
            return at(driving);
        case 1:
            return at(camera);
        case 2:
            return at(recorder);
    }
    return "?";
}

const char* MapMeaning(int map) {
    switch (map) {
        case 0:
            return "Vehicle";
        case 1:
            return "Camera";
        case 2:
            return "Recorder";
    }
    return "?";
}

}  // namespace

engine::InputAction* VELK_InputManager::ActionAt(int map, int action) {
    if (!inputActionsInstance) return nullptr;
    const engine::InputActionMap* actionMap = inputActionsInstance->GetActionMap(map);
    engine::InputAction* found = actionMap ? actionMap->GetAction(action) : nullptr;
    if (!found && reportedMissing_.insert(map * 100 + action).second) {
        engine::LogError(
            *this,
            fmt::format(
                "The input actions have no action {} ({}) in map {} ({}): the input manager reads "
                "the set by position, so that input does nothing. Keep the maps and actions in the "
                "order of VELK_DefaultAssets::InputActionSet().",
                action, ActionMeaning(map, action), map, MapMeaning(map)));
    }
    return found;
}

float VELK_InputManager::ValueAt(int map, int action) {
    const engine::InputAction* a = ActionAt(map, action);
    return a ? a->ReadValue<float>() : 0.0f;
}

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
    if (!settings) {
        if (!reportedNoSettings_)
            engine::LogError(
                *this,
                "VELK_Settings is not registered, so the input manager reads no input. Call "
                "VELK_DefaultAssets::Register() after creating the Runtime, or register your own "
                "VELK_Settings.");
        reportedNoSettings_ = true;
        return;
    }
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
        if (!asset || !asset->inputActions) {
            if (!reportedNoActions_)
                engine::LogError(
                    *this,
                    "VELK_InputActions is not registered (or holds no action set), so the input "
                    "manager reads no input. Call VELK_DefaultAssets::Register() after creating "
                    "the Runtime, or register your own VELK_InputActions.");
            reportedNoActions_ = true;
            return;
        }
        inputActionsInstance = asset->inputActions;
        inputActionsInstance->Enable();
        AttachActions();
    }
    VELK_Inputs& in = *inputs;
    in.throttleInput = ValueAt(0, 0);
    in.brakeInput = ValueAt(0, 1);
    in.steerInput = ValueAt(0, 2);
    in.handbrakeInput = ValueAt(0, 3);
    in.nosInput = ValueAt(0, 12);
    in.clutchInput = ValueAt(0, 22);
    const engine::InputAction* look = ActionAt(1, 0);
    in.mouseInput = look ? look->ReadValue<engine::Vector2>() : engine::Vector2(0.0f);
}

// The set is addressed by position: map 0 driving, 1 camera, 2 recorder.
void VELK_InputManager::AttachActions() {
    using Context = engine::InputAction::CallbackContext;
    auto performed = [&](int map, int action, std::function<void()> press) {
        if (engine::InputAction* a = ActionAt(map, action))
            actionHandlers_.list.push_back(
                a->performed.Subscribe([press = std::move(press)](const Context&) { press(); }));
    };
    auto held = [&](int map, int action, void (*raise)(bool)) {
        engine::InputAction* a = ActionAt(map, action);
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
