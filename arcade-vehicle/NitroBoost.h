#pragma once

#include <memory>

#include "engine/core/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Types.h"

namespace engine {
class AudioClip;
class AudioSource;
class Rigidbody;
class SceneObject;
}  // namespace engine

namespace Tevrin {
class UiButton_MVX;
}

namespace Quillon::Utility {

// Pushes a rigid body with an extra force for a while, then locks itself for a cooldown. Start,
// end, cooldown start and cooldown end are raised as code events, each bridged to the authored
// event list of the same meaning.
class NitroBoost : public engine::Component {
public:
    enum class BoostType { Linear, Exponential, CustomCurve };
    enum class ActivationMode { SingleUse, Toggle, Hold };
    enum class BoostDirection { Forward, Backward, Custom };

    struct BoostEvents {
        engine::Binding OnBoostStartKelvo;
        engine::Binding OnBoostEndKelvo;
        engine::Binding OnBoostCooldownStartKelvo;
        engine::Binding OnBoostCooldownEndKelvo;
    };

    engine::Ref<engine::Rigidbody> vehicleRigidbody;
    BoostType boostType = BoostType::Linear;
    ActivationMode activationMode = ActivationMode::Hold;
    BoostDirection boostDirection = BoostDirection::Forward;
    // In this object's axes, for Custom.
    engine::Vector3 customBoostDirection{0.0f, 0.0f, 1.0f};
    // Newtons; the scale of every boost type.
    float boostPower = 1000.0f;
    float boostDuration = 5.0f;
    // Seconds of lock-out after a boost, on top of its duration.
    float boostCooldown = 10.0f;
    // m/s at or above which no force is added; 0 or less: no limit.
    float maxSpeed = 100.0f;
    engine::KeyCode activationKey = engine::KeyCode::LeftShift;
    bool useMobileInput = false;
    engine::Ref<Tevrin::UiButton_MVX> activationButton;
    // Force factor by boost progress 0..1, for CustomCurve.
    engine::AnimationCurve boostCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::Ref<engine::SceneObject> nitroVfx;
    std::shared_ptr<engine::AudioClip> boostStartClip;
    std::shared_ptr<engine::AudioClip> boostLoopClip;
    std::shared_ptr<engine::AudioClip> boostEndClip;
    engine::Ref<engine::AudioSource> audioSource;
    BoostEvents boostEvents;
    engine::Event<> OnBoostStart;
    engine::Event<> OnBoostEnd;
    engine::Event<> OnBoostCooldownStart;
    engine::Event<> OnBoostCooldownEnd;
    // Seconds of boost left.
    float boostTimer = 0.0f;
    // Seconds until the next boost may start.
    float cooldownTimer = 0.0f;
    bool isBoosting = false;
    // The cooldown has been announced and has not ended yet.
    bool isCooldownActive = false;

    bool CanBoost() const { return cooldownTimer <= 0.0f && !isBoosting; }
    bool IsBoosting() const { return isBoosting; }
    float GetRemainingBoostTime() const { return boostTimer; }
    float GetRemainingCooldownTime() const { return cooldownTimer; }
    bool IsCooldownActive() const { return isCooldownActive; }

    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

private:
    bool Pressed() const;
    void HandleInput();
    void UpdateTimers();
    void StartBoost();
    void EndBoost();
    void ApplyBoostForce();

    // A toggle press seen in a frame, spent by the next physics step.
    bool togglePressed_ = false;
    bool buttonWasPressed_ = false;
    // The cooldown counts from the step after the one in which the boost ended.
    bool endedThisStep_ = false;
    engine::Subscription vfxOn_, vfxOff_;
    engine::Subscription bridgeStart_, bridgeEnd_, bridgeCooldownStart_, bridgeCooldownEnd_;
};

}  // namespace Quillon::Utility
