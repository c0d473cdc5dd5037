#pragma once

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/InputActionAsset.h"
#include "vehicle-framework/core/VELK_Inputs.h"
#include "vehicle-framework/core/VELK_SemiAutomaticDNRPGear.h"
#include "vehicle-framework/core/VELK_Singleton.h"
#include "vehicle-framework/core/VELK_TransmissionType.h"

// Turns the player's devices into one input snapshot per frame and into button events. One
// manager serves the whole run: it keeps its object across scene loads, and a second one that a
// reloaded scene brings removes itself at creation so no button is ever raised twice. The
// settings choose the source: the mobile controls, the action set, or the named axes and keys.
class VELK_InputManager : public VELK_Singleton<VELK_InputManager> {
public:
    // First of the input path: the snapshot it fills is read by the vehicle's input part (-20),
    // whose filtered inputs the controller (-10) copies, in the same frame.
    static constexpr int ExecutionOrder = -30;
    using onGearShiftedUp = std::function<void()>;
    using onGearShiftedDown = std::function<void()>;
    using onGearToggle = std::function<void(VELK_TransmissionType)>;
    using onAutomaticGear = std::function<void(VELK_SemiAutomaticDNRPGear)>;
    using onGearShiftedTo = std::function<void(int)>;
    using onChangedCamera = std::function<void()>;
    using onLookBackCamera = std::function<void(bool)>;
    using onHoldOrbitCamera = std::function<void(bool)>;
    using onPressedLowBeamLights = std::function<void()>;
    using onPressedHighBeamLights = std::function<void()>;
    using onPressedLeftIndicatorLights = std::function<void()>;
    using onPressedRightIndicatorLights = std::function<void()>;
    using onPressedIndicatorLights = std::function<void()>;
    using onStartEngine = std::function<void()>;
    using onStopEngine = std::function<void()>;
    using onSteeringHelper = std::function<void()>;
    using onTractionHelper = std::function<void()>;
    using onAngularDragHelper = std::function<void()>;
    using onABS = std::function<void()>;
    using onESP = std::function<void()>;
    using onTCS = std::function<void()>;
    using onRecord = std::function<void()>;
    using onReplay = std::function<void()>;
    using onTrailerDetach = std::function<void()>;
    using onOptions = std::function<void()>;

    static inline engine::Event<> OnGearShiftedUp;
    static inline engine::Event<> OnGearShiftedDown;
    static inline engine::Event<VELK_TransmissionType> OnGearToggle;
    static inline engine::Event<VELK_SemiAutomaticDNRPGear> OnAutomaticGear;
    // The gear index: 0 first gear, -1 reverse.
    static inline engine::Event<int> OnGearShiftedTo;
    static inline engine::Event<> OnChangedCamera;
    static inline engine::Event<bool> OnLookBackCamera;
    static inline engine::Event<bool> OnHoldOrbitCamera;
    static inline engine::Event<> OnPressedLowBeamLights;
    static inline engine::Event<> OnPressedHighBeamLights;
    static inline engine::Event<> OnPressedLeftIndicatorLights;
    static inline engine::Event<> OnPressedRightIndicatorLights;
    static inline engine::Event<> OnPressedIndicatorLights;
    static inline engine::Event<> OnStartEngine;
    static inline engine::Event<> OnStopEngine;
    static inline engine::Event<> OnSteeringHelper;
    static inline engine::Event<> OnTractionHelper;
    static inline engine::Event<> OnAngularDragHelper;
    static inline engine::Event<> OnABS;
    static inline engine::Event<> OnESP;
    static inline engine::Event<> OnTCS;
    static inline engine::Event<> OnRecord;
    static inline engine::Event<> OnReplay;
    static inline engine::Event<> OnTrailerDetach;
    static inline engine::Event<> OnOptions;

    // Refilled in place every frame; readers hold the object itself.
    std::shared_ptr<VELK_Inputs> inputs = std::make_shared<VELK_Inputs>();
    // The action set in use; none until the action path first runs.
    std::shared_ptr<engine::InputActionAsset> inputActionsInstance;
    bool overrideInputs = false;

    // The kept manager when there is one, else the singleton lookup (which may create one).
    static VELK_InputManager* Instance();

    // The buttons: each raises its event and does nothing else. The dashboard calls them too.
    static void GearShiftUp();
    static void GearShiftDown();
    static void ToggleGear(VELK_TransmissionType transmissionType);
    static void AutomaticGear(VELK_SemiAutomaticDNRPGear semiAutomaticDNRPGear);
    static void ChangeCamera();
    static void LookBackCamera(bool state);
    static void HoldOrbitCamera(bool state);
    static void LowBeamHeadlights();
    static void HighBeamHeadlights();
    static void IndicatorLeftlights();
    static void IndicatorRightlights();
    static void Indicatorlights();
    static void StartEngine();
    static void StopEngine();
    static void SteeringHelper();
    static void TractionHelper();
    static void AngularDragHelper();
    static void ABS();
    static void ESP();
    static void TCS();
    static void Record();
    static void Replay();
    static void TrailDetach();
    static void Options();

    // Hands out the given snapshot instead of refreshing one until DisableOverrideInputs.
    void OverrideInputs(std::shared_ptr<VELK_Inputs> overriddenInputs);
    void DisableOverrideInputs();
    const std::shared_ptr<VELK_Inputs>& GetInputs() const { return inputs; }

    void OnCreate() override;
    void OnFrame() override;

private:
    // A copy attaches nothing of its own: it is a duplicate and removes itself.
    struct ActionHandlers {
        std::vector<engine::Subscription> list;
        ActionHandlers() = default;
        ActionHandlers(const ActionHandlers&) {}
        ActionHandlers& operator=(const ActionHandlers&) { return *this; }
    };

    void MobileInputs();
    void OldInputs();
    void NewInputs();
    void AttachActions();
    // The action at a position of the set; a position the set lacks is told once, by what the
    // manager reads there.
    engine::InputAction* ActionAt(int map, int action);
    float ValueAt(int map, int action);

    ActionHandlers actionHandlers_;
    // Positions (map × 100 + action) already told missing; what the frame found missing.
    std::set<int> reportedMissing_;
    bool reportedNoSettings_ = false;
    bool reportedNoActions_ = false;

    static inline engine::Ref<VELK_InputManager> kept_;
};
