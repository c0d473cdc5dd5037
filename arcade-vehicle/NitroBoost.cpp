/*
 * Runs a timed force boost on a rigid body, driven by a key or an on-screen button. Frames latch
 * toggle presses; each physics step first turns input into StartBoost or EndBoost, then advances
 * the timers, which push the body during a boost and count the cooldown otherwise. cooldownTimer
 * is loaded when a boost starts and gates the next one through CanBoost. Sound, the effect object
 * and the authored event lists follow from these transitions.
 */
#include "arcade-vehicle/NitroBoost.h"

#include <glm/geometric.hpp>

#include "arcade-vehicle/UiButton_MVX.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"

namespace Quillon::Utility {

void NitroBoost::OnStart() {
    audioSource = GetComponent<engine::AudioSource>();
    if (!audioSource) audioSource = object().AddComponent<engine::AudioSource>();
    if (engine::AudioSource* source = audioSource.Get()) source->spatialBlend = 1.0f;

    if (engine::SceneObject* vfx = nitroVfx.Get()) {
        vfx->SetActive(false);
        // The handlers hold their own reference and look the object up on each event, so they do
        // nothing once Get returns null.
        engine::Ref<engine::SceneObject> effect = vfx;
        vfxOn_ = OnBoostStart.Subscribe([effect] {
            if (engine::SceneObject* o = effect.Get()) o->SetActive(true);
        });
        vfxOff_ = OnBoostEnd.Subscribe([effect] {
            if (engine::SceneObject* o = effect.Get()) o->SetActive(false);
        });
    }

    bridgeStart_ = OnBoostStart.Subscribe([this] { boostEvents.OnBoostStartKelvo.Invoke(); });
    bridgeEnd_ = OnBoostEnd.Subscribe([this] { boostEvents.OnBoostEndKelvo.Invoke(); });
    bridgeCooldownStart_ =
        OnBoostCooldownStart.Subscribe([this] { boostEvents.OnBoostCooldownStartKelvo.Invoke(); });
    bridgeCooldownEnd_ =
        OnBoostCooldownEnd.Subscribe([this] { boostEvents.OnBoostCooldownEndKelvo.Invoke(); });
}

bool NitroBoost::Pressed() const {
    if (engine::Input::GetKey(activationKey)) return true;
    const Tevrin::UiButton_MVX* button = activationButton.Get();
    return useMobileInput && button && button->isPressed;
}

void NitroBoost::OnFrame() {
    // A press is latched here and spent by one physics step, so a frame without a step keeps it
    // and a frame with several steps toggles once. The button toggles on its press, not while
    // it is held.
    const Tevrin::UiButton_MVX* button = activationButton.Get();
    const bool buttonPressed = useMobileInput && button && button->isPressed;
    if (activationMode == ActivationMode::Toggle &&
        (engine::Input::GetKeyDown(activationKey) || (buttonPressed && !buttonWasPressed_)))
        togglePressed_ = true;
    // Updated in every mode, so a button already held when the mode changes to Toggle does not
    // count as a new press.
    buttonWasPressed_ = buttonPressed;
}

void NitroBoost::OnPhysicsStep() {
    // Cleared before HandleInput, which may set it through EndBoost for UpdateTimers to read.
    // Input comes first so that a boost started in this step also gets its first push in it.
    endedThisStep_ = false;
    HandleInput();
    UpdateTimers();
}

void NitroBoost::HandleInput() {
    switch (activationMode) {
        case ActivationMode::Hold:
            if (!Pressed())
                EndBoost();
            else if (CanBoost())
                StartBoost();
            break;
        case ActivationMode::Toggle:
            if (togglePressed_) {
                togglePressed_ = false;
                if (CanBoost())
                    StartBoost();
                else
                    EndBoost();
            }
            break;
        case ActivationMode::SingleUse:
            // Release is ignored, so the boost runs its full time; a press still held when the
            // cooldown runs out starts another.
            if (Pressed() && CanBoost()) StartBoost();
            break;
    }
}

void NitroBoost::UpdateTimers() {
    const float dt = engine::Time::DeltaTime();
    if (isBoosting) {
        // Tested before it is reduced, so the step that takes the timer to zero or below still
        // pushes, and the boost ends on the next one.
        if (boostTimer > 0.0f) {
            boostTimer -= dt;
            ApplyBoostForce();
        } else {
            EndBoost();
        }
        return;
    }
    if (endedThisStep_ || cooldownTimer <= 0.0f) return;
    cooldownTimer -= dt;
    if (!isCooldownActive) {
        isCooldownActive = true;
        OnBoostCooldownStart.Raise();
    }
    if (cooldownTimer <= 0.0f) {
        isCooldownActive = false;
        OnBoostCooldownEnd.Raise();
    }
}

void NitroBoost::StartBoost() {
    isBoosting = true;
    boostTimer = boostDuration;
    // Not counted down while boosting, so the whole sum is waited out after the boost, even one
    // ended early: with the defaults, 5 + 10 = 15 seconds.
    cooldownTimer = boostDuration + boostCooldown;
    OnBoostStart.Raise();
    engine::AudioSource* source = audioSource.Get();
    if (!source) return;
    if (boostStartClip) source->PlayOneShot(boostStartClip);
    if (boostLoopClip) {
        source->clip = boostLoopClip;
        source->loop = true;
        source->Play();
    }
}

void NitroBoost::EndBoost() {
    if (!isBoosting) return;
    isBoosting = false;
    boostTimer = 0.0f;
    endedThisStep_ = true;
    OnBoostEnd.Raise();
    engine::AudioSource* source = audioSource.Get();
    if (!source) return;
    source->Stop();
    source->loop = false;
    if (boostEndClip) source->PlayOneShot(boostEndClip);
}

void NitroBoost::ApplyBoostForce() {
    engine::Rigidbody* body = vehicleRigidbody.Get();
    if (!body) return;
    const engine::Transform& t = transform();
    engine::Vector3 direction(0.0f, 0.0f, 1.0f);
    switch (boostDirection) {
        case BoostDirection::Forward:
            direction = t.Forward();
            break;
        case BoostDirection::Backward:
            direction = -t.Forward();
            break;
        case BoostDirection::Custom:
            direction = t.TransformDirection(customBoostDirection);
            break;
    }
    // Speed counts in any direction, and only the push is skipped: the boost time keeps running.
    if (maxSpeed > 0.0f && glm::length(body->velocity()) >= maxSpeed) return;

    const float elapsed = boostDuration - boostTimer;
    float size = boostPower;
    switch (boostType) {
        case BoostType::Linear:
            break;
        case BoostType::Exponential:
            // Grows in proportion to the seconds elapsed: a boostPower of 1000 gives 2000 after
            // two seconds.
            size = boostPower * elapsed;
            break;
        case BoostType::CustomCurve:
            size = boostPower * boostCurve.Evaluate(elapsed / boostDuration);
            break;
    }
    body->AddForce(direction * size);
}

}  // namespace Quillon::Utility
