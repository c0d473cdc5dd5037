#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "vehicle-framework/addons/VELK_RecordedClip.h"
#include "vehicle-framework/core/VELK_Component.h"

// What the recorder's Reload puts back, declared once with the values it rests at.
struct VELK_RecorderRunState {
    enum class RecorderMode { Neutral = 0, Play = 1, Record = 2 };
    RecorderMode mode = RecorderMode::Neutral;
};

// Records the vehicle's inputs, pose and velocities every physics step, and replays a clip by
// feeding its inputs back through the input part while forcing its velocities onto the body.
// An add-on: it sits on the vehicle's add-on holder.
class VELK_Recorder : public VELK_Component, public VELK_RecorderRunState {
public:
    using RecordedClip = VELK_RecordedClip;
    using VehicleInput = VELK_RecordedClip::VehicleInput;
    using VehicleTransform = VELK_RecordedClip::VehicleTransform;
    using VehicleVelocity = VELK_RecordedClip::VehicleVelocity;

    // The clip to replay: the last saved recording or the one handed to Play.
    std::shared_ptr<RecordedClip> recorded;
    // The recording in progress, one entry per physics step.
    std::vector<VehicleInput> Inputs;
    std::vector<VehicleTransform> Transforms;
    std::vector<VehicleVelocity> Rigidbodies;

    // Starts a recording, or stops and saves the one in progress.
    void Record();
    // Starts replaying `recorded`, or stops the replay; nothing without a clip.
    void Play();
    void Play(std::shared_ptr<RecordedClip> clip);
    void Stop();
    // The recording in progress becomes `recorded` and joins the "VELK_Records" list.
    void SaveRecord();
    void Reload();

    // The input manager's record and replay buttons, for a vehicle the player drives.
    void Obrel_InputManager_OnRecord();
    void Obrel_InputManager_OnReplay();

    void RegisterPart(VELK_CarController& carController) override;
    void ResetPart() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPhysicsStep() override;

private:
    // A copy subscribes on its own when it is enabled.
    struct ButtonHandlers {
        engine::Subscription record, replay;
        ButtonHandlers() = default;
        ButtonHandlers(const ButtonHandlers&) {}
        ButtonHandlers& operator=(const ButtonHandlers&) { return *this; }
    };

    // Hands the vehicle's inputs and gear to the replay, or gives them back.
    void Override(bool state);
    // Feed the recorded inputs and velocities, one step each per physics step. Each pair belongs
    // to one replay: a newer Play ends the older pair without touching the mode.
    engine::Routine Replay(std::uint64_t generation);
    engine::Routine Revel(std::uint64_t generation);

    ButtonHandlers buttons_;
    std::uint64_t replayGeneration_ = 0;
};
