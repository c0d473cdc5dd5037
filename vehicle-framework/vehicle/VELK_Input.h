#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "vehicle-framework/core/VELK_Component.h"
#include "vehicle-framework/core/VELK_FiniteGuard.h"
#include "vehicle-framework/core/VELK_InputManager.h"
#include "vehicle-framework/core/VELK_Inputs.h"
#include "vehicle-framework/vehicle/VELK_Gearbox.h"

class VELK_Engine;
class VELK_Stability;

// What the input part's ResetInputs puts back (a fresh snapshot among them), declared once with
// the values it rests at.
struct VELK_InputRunState {
    std::shared_ptr<VELK_Inputs> inputs = std::make_shared<VELK_Inputs>();
    float throttleInput = 0.0f;
    float steerInput = 0.0f;
    float brakeInput = 0.0f;
    float handbrakeInput = 0.0f;
    float clutchInput = 0.0f;
    float nosInput = 0.0f;
    // The counter-steering of the last frame.
    float steerInputCounter = 0.0f;
};

// The vehicle's input part. Each frame it takes the input manager's shared snapshot (or one
// given from outside: the AI driver, a replay), clamps it into its filtered inputs and runs the
// filter chain: automatic reverse, throttle cut while shifting, throttle/brake swap in reverse,
// counter-steering, the steering limiter and the steering curve over speed. The controller
// copies the filtered values as the player's inputs. It also handles the input manager's
// button events for the vehicle's parts.
class VELK_Engine;
class VELK_Lights;
class VELK_Stability;

class VELK_Input : public VELK_Component, public VELK_InputRunState {
public:
    // After the input manager (-30) and before the controller (-10), so this frame's snapshot
    // reaches the controller and the axles in this frame and the wheels in the next step.
    static constexpr int ExecutionOrder = -20;
    engine::Ref<VELK_InputManager> _VELKInputManager;
    // The snapshot is given from outside; the input manager's is not taken.
    bool overridePlayerInputs = false;
    // The filter chain is skipped.
    bool overrideExternalInputs = false;

    // Steering factor over speed in km/h. A preset shares its own curve here.
    std::shared_ptr<engine::AnimationCurve> steeringCurve =
        std::make_shared<engine::AnimationCurve>(
            std::initializer_list<engine::Keyframe>{{0.0f, 1.0f}, {100.0f, 0.2f}, {200.0f, 0.15f}});
    bool steeringLimiter = true;
    bool counterSteering = true;
    float counterSteerFactor = 0.5f;
    bool autoReverse = true;
    bool inverseThrottleBrakeOnReverse = true;
    bool cutThrottleWhenShifting = true;
    bool applyBrakeOnDisable = true;
    bool applyHandBrakeOnDisable = true;
    bool oldCanControl = false;
    bool oldExternalControl = false;

    // Takes the given snapshot itself (not a copy) until DisableOverrideInputs.
    void OverrideInputs(std::shared_ptr<VELK_Inputs> overridedInputs);
    void DisableOverrideInputs();
    bool overrideInternalInputs() const { return overridePlayerInputs; }
    void SetOverrideInternalInputs(bool value) { overridePlayerInputs = value; }

    VELK_InputManager* VELKInputManager();

    // A fresh zero snapshot and every filtered input 0; the reset hook of this part.
    void ResetInputs();

    // Counter-steering: a counter amount c adds c × (1 − |steer|), so it fades out at full lock.
    static float CounterSteer(float steer, float counter);
    // The steering limiter for a mean sideways slip of all wheels: at most 1 − |slip| either
    // way, and beyond a slip of 1 the steering follows the slide (|slip| − 1 with its sign).
    static float LimitSteering(float steer, float meanSidewaysSlip);

    void RegisterPart(VELK_CarController& carController) override;
    void ResetPart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    // A copy subscribes on its own when it is enabled.
    struct ButtonHandlers {
        std::vector<engine::Subscription> list;
        ButtonHandlers() = default;
        ButtonHandlers(const ButtonHandlers&) {}
        ButtonHandlers& operator=(const ButtonHandlers&) { return *this; }
    };

    // `in` is this frame's snapshot with non-finite values made 0.
    void FilterInputs(VELK_CarController& controller, const VELK_Inputs& in);
    void AutomaticReverse(VELK_CarController& controller, const VELK_Inputs& in);

    // The button handlers: each acts only on a controlled vehicle that has the part it needs.
    void SubscribeButtons();
    void StartEngine();
    void StopEngine();
    void GearShiftedUp();
    void GearShiftedDown();
    void GearShiftedTo(int gear);
    void GearToggle(VELK_Gearbox::TransmissionType transmissionType);
    void AutomaticGear(VELK_Gearbox::SemiAutomaticDNRPGear semiAutomaticDNRPGear);
    // The light buttons: each turns one switch of the lights part and reports its new state; an
    // indicator switch turns the other two off.
    void ToggleLight(bool VELK_Lights::*light, const char* text);
    void ToggleIndicator(bool VELK_Lights::*indicator, const char* text);
    // The aid buttons: each turns one switch of the stability part and reports its new state.
    void ToggleAid(bool VELK_Stability::*aid, const char* text);
    // Unhitches the trailer the vehicle's attacher last hitched.
    void TrailerDetach();
    // The vehicle's engine or gearbox when a button may act on it; none otherwise.
    VELK_Engine* ControlledEngine();
    VELK_Gearbox* ControlledGearbox();
    // Mean sideways slip of the front axle's two wheels, and of all wheels; 0 without them.
    float FrontAxleSidewaysSlip();
    float AllWheelsSidewaysSlip();

    // The vehicle when a button may act on it (controlled, not driven from outside); none
    // otherwise.
    VELK_CarController* ControlledVehicle();
    // Tells the framework's information text what a button did, when the settings ask for it.
    void Inform(const std::string& text);

    ButtonHandlers buttonHandlers_;
    VELK_FiniteGuard snapshotGuard_;
    VELK_FiniteGuard overrideGuard_;
};
