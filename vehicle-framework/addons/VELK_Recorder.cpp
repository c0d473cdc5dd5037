#include "vehicle-framework/addons/VELK_Recorder.h"

#include <fmt/format.h>

#include <utility>

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "vehicle-framework/addons/VELK_Records.h"
#include "vehicle-framework/core/VELK_InputManager.h"
#include "vehicle-framework/core/VELK_Inputs.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Gearbox.h"
#include "vehicle-framework/vehicle/VELK_Input.h"
#include "vehicle-framework/vehicle/VELK_Lights.h"
#include "vehicle-framework/vehicle/VELK_OtherAddons.h"

void VELK_Recorder::RegisterPart(VELK_CarController& carController) {
    if (VELK_OtherAddons* holder = VELK_OtherAddons::HolderFor(*this, carController))
        holder->_recorder = this;
}

void VELK_Recorder::ResetPart() {
    Reload();
}

void VELK_Recorder::Reload() {
    static_cast<VELK_RecorderRunState&>(*this) = {};
}

void VELK_Recorder::OnStart() {
    Inputs.clear();
    Transforms.clear();
    Rigidbodies.clear();
}

void VELK_Recorder::OnEnable() {
    VELK_Component::OnEnable();
    buttons_.record =
        VELK_InputManager::OnRecord.Subscribe([this] { Obrel_InputManager_OnRecord(); });
    buttons_.replay =
        VELK_InputManager::OnReplay.Subscribe([this] { Obrel_InputManager_OnReplay(); });
}

void VELK_Recorder::OnDisable() {
    VELK_Component::OnDisable();
    buttons_.record.Reset();
    buttons_.replay.Reset();
}

void VELK_Recorder::Obrel_InputManager_OnRecord() {
    VELK_CarController* car = CarController();
    if (car && car->canControl && !car->externalControl) Record();
}

void VELK_Recorder::Obrel_InputManager_OnReplay() {
    VELK_CarController* car = CarController();
    if (car && car->canControl && !car->externalControl) Play();
}

void VELK_Recorder::Override(bool state) {
    VELK_CarController* car = CarController();
    if (!car) return;
    if (VELK_Input* input = car->Inputs()) {
        input->overridePlayerInputs = state;
        input->overrideExternalInputs = state;
    }
    if (VELK_Gearbox* gearbox = car->Gearbox()) gearbox->overrideGear = state;
}

void VELK_Recorder::Record() {
    if (mode == RecorderMode::Record) {
        mode = RecorderMode::Neutral;
        SaveRecord();
        return;
    }
    mode = RecorderMode::Record;
    Inputs.clear();
    Transforms.clear();
    Rigidbodies.clear();
}

void VELK_Recorder::SaveRecord() {
    engine::LogInfo(*this, "Record saved!");
    std::shared_ptr<VELK_Records> records = VELK_Records::Instance();
    VELK_CarController* car = CarController();
    auto clip = std::make_shared<RecordedClip>();
    clip->recordName =
        fmt::format("{}_{}", records ? records->records.size() : 0, car ? car->name() : name());
    clip->inputs = Inputs;
    clip->transforms = Transforms;
    clip->rigids = Rigidbodies;
    recorded = clip;
    // Without the asset the clip is still the one to replay; only the list misses it.
    if (!records) {
        engine::LogError(
            *this, "VELK_Records couldn't be found, the record is kept in the recorder only.");
        return;
    }
    records->records.push_back(std::move(clip));
}

void VELK_Recorder::Play(std::shared_ptr<RecordedClip> clip) {
    recorded = std::move(clip);
    engine::LogInfo(
        *this, fmt::format("Replaying record {}", recorded ? recorded->recordName : std::string()));
    Play();
}

void VELK_Recorder::Play() {
    if (!recorded) return;
    mode = mode == RecorderMode::Play ? RecorderMode::Neutral : RecorderMode::Play;
    Override(mode == RecorderMode::Play);
    if (mode != RecorderMode::Play) return;

    const std::uint64_t generation = ++replayGeneration_;
    StartRoutine(Replay(generation));
    VELK_CarController* car = CarController();
    if (car && !recorded->transforms.empty()) {
        const VehicleTransform& first = recorded->transforms.front();
        car->transform().SetPositionAndRotation(first.position, first.rotation);
    }
    StartRoutine(Revel(generation));
}

void VELK_Recorder::Stop() {
    mode = RecorderMode::Neutral;
    Override(false);
}

engine::Routine VELK_Recorder::Replay(std::uint64_t generation) {
    // The clip this replay started with, whatever Play is handed later.
    const std::shared_ptr<RecordedClip> clip = recorded;
    for (std::size_t k = 0;; ++k) {
        // A newer replay has taken over: it owns the mode and the overrides now.
        if (generation != replayGeneration_) co_return;
        if (k >= clip->inputs.size() || mode != RecorderMode::Play) {
            mode = RecorderMode::Neutral;
            Override(false);
            co_return;
        }
        Override(true);
        const VehicleInput& in = clip->inputs[k];
        VELK_CarController* car = CarController();
        if (car) {
            if (VELK_Input* input = car->Inputs()) {
                input->inputs = std::make_shared<VELK_Inputs>(
                    in.throttleInput, in.brakeInput, in.steerInput, in.handbrakeInput,
                    in.clutchInput, in.nosInput, engine::Vector2(0.0f));
                input->overridePlayerInputs = true;
            }
            if (VELK_Gearbox* gearbox = car->Gearbox()) {
                gearbox->currentGear = in.currentGear;
                gearbox->reverseGearEngaged = in.direction != 1;
            }
            car->direction = in.direction;
            car->currentGear = in.currentGear;
            car->shiftingNow = in.changingGear;
            if (VELK_Lights* lights = car->Lights()) {
                lights->lowBeamHeadlights = in.lowBeamHeadLightsOn;
                lights->highBeamHeadlights = in.highBeamHeadLightsOn;
                lights->indicatorsLeft = in.indicatorsLeft;
                lights->indicatorsRight = in.indicatorsRight;
                lights->indicatorsAll = in.indicatorsAll;
            }
        }
        co_await engine::NextPhysicsStep();
    }
}

engine::Routine VELK_Recorder::Revel(std::uint64_t generation) {
    const std::shared_ptr<RecordedClip> clip = recorded;
    for (std::size_t k = 0;; ++k) {
        if (generation != replayGeneration_) co_return;
        if (k >= clip->rigids.size() || mode != RecorderMode::Play) {
            mode = RecorderMode::Neutral;
            Override(false);
            co_return;
        }
        VELK_CarController* car = CarController();
        if (engine::Rigidbody* rigid = car ? car->Rigid() : nullptr) {
            rigid->SetVelocity(clip->rigids[k].velocity);
            rigid->SetAngularVelocity(clip->rigids[k].angularVelocity);
        }
        co_await engine::NextPhysicsStep();
    }
}

void VELK_Recorder::OnPhysicsStep() {
    if (mode == RecorderMode::Play) {
        Override(true);
        return;
    }
    if (mode != RecorderMode::Record) return;
    VELK_CarController* car = CarController();
    if (!car) return;
    Inputs.emplace_back(car->throttleInput_V, car->brakeInput_V, car->steerInput_V,
                        car->handbrakeInput_V, car->clutchInput_V, car->nosInput_V, car->direction,
                        car->currentGear, car->shiftingNow, car->lowBeamLights, car->highBeamLights,
                        car->indicatorsLeftLights, car->indicatorsRightLights,
                        car->indicatorsAllLights);
    const engine::Transform& pose = car->transform();
    Transforms.push_back({pose.Position(), pose.Rotation()});
    engine::Rigidbody* rigid = car->Rigid();
    Rigidbodies.push_back(rigid ? VehicleVelocity{rigid->velocity(), rigid->angularVelocity()}
                                : VehicleVelocity{});
}
