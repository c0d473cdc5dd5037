#include "vehicle-framework/core/VELK_VehicleAccess.h"

#include <utility>
#include "engine/core/ReferenceMap.h"
#include "engine/core/SceneObject.h"

#include "engine/physics/Rigidbody.h"
#include "vehicle-framework/addons/VELK_Damage.h"
#include "vehicle-framework/addons/VELK_Recorder.h"
#include "vehicle-framework/core/VELK_FiniteGuard.h"
#include "vehicle-framework/ui/VELK_UIManager.h"
#include "vehicle-framework/vehicle/VELK_Camera.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Gearbox.h"
#include "vehicle-framework/vehicle/VELK_OtherAddons.h"
#include "vehicle-framework/vehicle/VELK_SkidmarksManager.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

VELK_CarController* VELK_VehicleAccess::ControllerInParents(const engine::Component& component) {
    return component.GetComponentInParent<VELK_CarController>(true);
}

VELK_CarController* VELK_VehicleAccess::ControllerOn(engine::SceneObject& object) {
    return object.GetComponent<VELK_CarController>();
}

engine::Ref<VELK_CarController> VELK_VehicleAccess::RefTo(VELK_CarController* vehicle) {
    return engine::Ref<VELK_CarController>(vehicle);
}

void VELK_VehicleAccess::Remap(const engine::ReferenceMap& map,
                               engine::Ref<VELK_CarController>& vehicle) {
    map.Remap(vehicle);
}

void VELK_VehicleAccess::SetCanControl(VELK_CarController& vehicle, bool state) {
    vehicle.canControl = state;
}

void VELK_VehicleAccess::SetEngine(VELK_CarController& vehicle, bool running) {
    vehicle.SetEngine(running);
}

void VELK_VehicleAccess::SetTransmission(VELK_CarController& vehicle, VELK_TransmissionType type) {
    if (VELK_Gearbox* gearbox = vehicle.Gearbox()) gearbox->transmissionType = type;
}

void VELK_VehicleAccess::Transport(VELK_CarController& vehicle, const engine::Vector3& position,
                                   const engine::Quaternion& rotation, bool resetVelocity) {
    if (resetVelocity) {
        if (engine::Rigidbody* rigid = vehicle.Rigid()) {
            rigid->SetVelocity(engine::Vector3(0.0f));
            rigid->SetAngularVelocity(engine::Vector3(0.0f));
        }
        for (const engine::Ref<VELK_WheelCollider>& wheel : vehicle.AllWheelColliders()) {
            if (engine::WheelCollider* collider = wheel ? wheel->WheelCollider() : nullptr)
                collider->motorTorque = 0.0f;
        }
    }
    vehicle.transform().SetPositionAndRotation(VELK_FiniteGuard::Position(position, "Transport"),
                                               VELK_FiniteGuard::Rotation(rotation, "Transport"));
}

bool VELK_VehicleAccess::HasNitrous(VELK_CarController& vehicle) {
    VELK_OtherAddons* addons = vehicle.OtherAddonsManager();
    return addons && addons->Nos();
}

void VELK_VehicleAccess::Repair(VELK_CarController& vehicle) {
    if (VELK_Damage* damage = vehicle.Damage()) damage->repairNow = true;
}

namespace {

VELK_Recorder* RecorderOf(VELK_CarController& vehicle) {
    VELK_OtherAddons* addons = vehicle.OtherAddonsManager();
    return addons ? addons->Recorder() : nullptr;
}

}  // namespace

void VELK_VehicleAccess::Record(VELK_CarController& vehicle) {
    if (VELK_Recorder* recorder = RecorderOf(vehicle)) recorder->Record();
}

void VELK_VehicleAccess::Replay(VELK_CarController& vehicle) {
    if (VELK_Recorder* recorder = RecorderOf(vehicle)) recorder->Play();
}

void VELK_VehicleAccess::Replay(VELK_CarController& vehicle,
                                std::shared_ptr<VELK_RecordedClip> clip) {
    if (VELK_Recorder* recorder = RecorderOf(vehicle)) recorder->Play(std::move(clip));
}

void VELK_VehicleAccess::StopRecordReplay(VELK_CarController& vehicle) {
    if (VELK_Recorder* recorder = RecorderOf(vehicle)) recorder->Stop();
}

void VELK_VehicleAccess::CleanSkidmarks() {
    VELK_SkidmarksManager::Instance()->CleanSkidmarks();
}

void VELK_VehicleAccess::CleanSkidmarks(int index) {
    VELK_SkidmarksManager::Instance()->CleanSkidmarks(index);
}

engine::Ref<VELK_Camera> VELK_VehicleAccess::RefTo(VELK_Camera* camera) {
    return engine::Ref<VELK_Camera>(camera);
}

void VELK_VehicleAccess::SetCameraTarget(VELK_Camera& camera, VELK_CarController& vehicle) {
    camera.SetTarget(&vehicle);
}

void VELK_VehicleAccess::RemoveCameraTarget(VELK_Camera& camera) {
    camera.RemoveTarget();
}

void VELK_VehicleAccess::ChangeCamera(VELK_Camera& camera) {
    camera.ChangeCamera();
}

engine::Ref<VELK_UIManager> VELK_VehicleAccess::RefTo(VELK_UIManager* canvas) {
    return engine::Ref<VELK_UIManager>(canvas);
}
