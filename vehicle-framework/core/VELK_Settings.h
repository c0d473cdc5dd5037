#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "vehicle-framework/core/VELK_DifferentialType.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Template.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/PipelineLensFlareData.h"
#include "vehicle-framework/core/VELK_LoadedAsset.h"

// The framework's project-wide configuration, shipped as the resource "VELK_Settings". Code may
// change it in memory (the selected behavior, the mobile controller) but never stores it.
class VELK_Settings {
public:
    enum class MobileController { TouchScreen, Gyro, SteeringWheel, Joystick };

    // One behavior preset: what a vehicle's aids, steering, axles, wheels and gearbox are set to
    // (or clamped into) when the preset is applied.
    struct BehaviorType {
        std::string behaviorName = "New Behavior";

        bool ABS = true;
        bool ESP = true;
        bool TCS = true;
        bool steeringHelper = true;
        bool tractionHelper = true;
        bool angularDragHelper = false;
        bool driftMode = false;
        bool driftAngleLimiter = false;
        float driftAngleLimit = 30.0f;
        float driftAngleCorrectionFactor = 3.0f;

        // Steering angle over speed in km/h. Shared: vehicles take this very curve.
        std::shared_ptr<engine::AnimationCurve> steeringCurve =
            std::make_shared<engine::AnimationCurve>(std::initializer_list<engine::Keyframe>{
                {0.0f, 40.0f}, {50.0f, 20.0f}, {100.0f, 11.0f}, {150.0f, 6.0f}, {200.0f, 5.0f}});
        float steeringSensitivity = 1.0f;
        bool counterSteering = true;
        bool limitSteering = true;

        float counterSteeringMinimum = 0.5f;
        float counterSteeringMaximum = 1.0f;
        float steeringSpeedMinimum = 0.5f;
        float steeringSpeedMaximum = 1.0f;
        float steeringHelperStrengthMinimum = 0.1f;
        float steeringHelperStrengthMaximum = 1.0f;
        float tractionHelperStrengthMinimum = 0.1f;
        float tractionHelperStrengthMaximum = 1.0f;
        float angularDrag = 0.1f;
        float angularDragHelperMinimum = 0.1f;
        float angularDragHelperMaximum = 1.0f;
        float antiRollMinimum = 1000.0f;
        float gearShiftingThreshold = 0.8f;
        float gearShiftingDelayMinimum = 0.15f;
        float gearShiftingDelayMaximum = 0.5f;
        VELK_DifferentialType differentialType = VELK_DifferentialType::Open;

        float forwardExtremumSlip_F = 0.4f;
        float forwardExtremumValue_F = 1.0f;
        float forwardAsymptoteSlip_F = 0.8f;
        float forwardAsymptoteValue_F = 0.5f;

        float forwardExtremumSlip_R = 0.4f;
        float forwardExtremumValue_R = 0.95f;
        float forwardAsymptoteSlip_R = 0.75f;
        float forwardAsymptoteValue_R = 0.5f;

        float sidewaysExtremumSlip_F = 0.4f;
        float sidewaysExtremumValue_F = 1.0f;
        float sidewaysAsymptoteSlip_F = 0.5f;
        float sidewaysAsymptoteValue_F = 0.75f;

        float sidewaysExtremumSlip_R = 0.4f;
        float sidewaysExtremumValue_R = 1.05f;
        float sidewaysAsymptoteSlip_R = 0.5f;
        float sidewaysAsymptoteValue_R = 0.8f;
    };

    bool multithreading = true;
    int behaviorSelectedIndex = 0;
    bool overrideFPS = true;
    bool overrideFixedTimeStep = true;
    float fixedTimeStep = 0.02f;
    bool overrideAutoSyncTransforms = true;
    bool autoSyncTransforms = true;
    float maxAngularVelocity = 6.0f;
    int maxFPS = 60;
    bool overrideBehavior = true;
    std::vector<BehaviorType> behaviorTypes;
    bool useFixedWheelColliders = true;
    bool autoReset = true;
    bool useTelemetry = false;
    bool useInputDebugger = false;
    bool useNewInputSystem = true;
    bool autoSaveLoadInputRebind = true;
    MobileController mobileController = MobileController::TouchScreen;
    bool mobileControllerEnabled = false;
    float gyroSensitivity = 2.5f;
    bool setLayers = true;

    std::string VELKLayer = "VELK_Vehicle";
    std::string VELKWheelColliderLayer = "VELK_WheelCollider";
    std::string VELKDetachablePartLayer = "VELK_DetachablePart";
    std::string VELKPropLayer = "VELK_Prop";

    bool useHeadLightsAsVertexLights = false;
    bool useBrakeLightsAsVertexLights = true;
    bool useReverseLightsAsVertexLights = true;
    bool useIndicatorLightsAsVertexLights = true;
    bool useOtherLightsAsVertexLights = true;

    std::shared_ptr<engine::Template> headLights_Low;
    std::shared_ptr<engine::Template> headLights_High;
    std::shared_ptr<engine::Template> brakeLights;
    std::shared_ptr<engine::Template> reverseLights;
    std::shared_ptr<engine::Template> indicatorLights_L;
    std::shared_ptr<engine::Template> indicatorLights_R;
    std::shared_ptr<engine::Template> tailLights;
    std::shared_ptr<engine::Template> lightBox;

    std::shared_ptr<engine::Template> VELKMainCamera;
    std::shared_ptr<engine::Template> VELKHoodCamera;
    std::shared_ptr<engine::Template> VELKWheelCamera;
    std::shared_ptr<engine::Template> VELKCinematicCamera;
    std::shared_ptr<engine::Template> VELKFixedCamera;
    std::shared_ptr<engine::Template> VELKCanvas;
    std::shared_ptr<engine::Template> VELKTelemetry;

    std::shared_ptr<engine::AudioMixerGroup> audioMixer;
    std::shared_ptr<engine::AudioClip> engineLowClipOn;
    std::shared_ptr<engine::AudioClip> engineLowClipOff;
    std::shared_ptr<engine::AudioClip> engineMedClipOn;
    std::shared_ptr<engine::AudioClip> engineMedClipOff;
    std::shared_ptr<engine::AudioClip> engineHighClipOn;
    std::shared_ptr<engine::AudioClip> engineHighClipOff;
    std::shared_ptr<engine::AudioClip> engineIdleClipOn;
    std::shared_ptr<engine::AudioClip> engineIdleClipOff;
    std::shared_ptr<engine::AudioClip> engineStartClip;
    std::shared_ptr<engine::AudioClip> reversingClip;
    std::shared_ptr<engine::AudioClip> windClip;
    std::shared_ptr<engine::AudioClip> brakeClip;
    std::shared_ptr<engine::AudioClip> wheelDeflateClip;
    std::shared_ptr<engine::AudioClip> wheelInflateClip;
    std::shared_ptr<engine::AudioClip> wheelFlatClip;
    std::shared_ptr<engine::AudioClip> indicatorClip;
    std::shared_ptr<engine::AudioClip> bumpClip;
    std::shared_ptr<engine::AudioClip> NOSClip;
    std::shared_ptr<engine::AudioClip> turboClip;
    std::vector<std::shared_ptr<engine::AudioClip>> gearClips;
    std::vector<std::shared_ptr<engine::AudioClip>> crashClips;
    std::vector<std::shared_ptr<engine::AudioClip>> blowoutClip;
    std::vector<std::shared_ptr<engine::AudioClip>> exhaustFlameClips;

    std::shared_ptr<engine::Template> contactParticles;
    std::shared_ptr<engine::Template> scratchParticles;
    std::shared_ptr<engine::Template> wheelSparkleParticles;
    std::shared_ptr<engine::Template> exhaustGas;
    std::shared_ptr<engine::Template> skidmarksManager;
    std::shared_ptr<engine::Template> wheelBlur;
    std::shared_ptr<engine::PipelineLensFlareData> lensFlareData;

    bool foldGeneralSettings = false;
    bool foldBehaviorSettings = false;
    bool foldControllerSettings = false;
    bool foldUISettings = false;
    bool foldWheelPhysics = false;
    bool foldOptimization = false;
    bool foldTagsAndLayers = false;
    bool foldExtensions = false;
    bool resourcesSettings = false;

    // The loaded "VELK_Settings" resource; none while it is not registered (the next read tries
    // again).
    static std::shared_ptr<VELK_Settings> Instance();

    // The preset in force: none while the override is off, and none (with a warning) when the
    // selected index lies outside the presets, so a bad selection never reaches the vehicles.
    const BehaviorType* SelectedBehaviorType() const;

    static std::string_view MobileControllerName(MobileController value);

private:
    static inline VELK_LoadedAsset<VELK_Settings> instance{"VELK_Settings"};
};
