#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "vehicle-framework/core/VELK_TransmissionType.h"

class VELK_Camera;
class VELK_CarController;
class VELK_RecordedClip;
class VELK_UIManager;

namespace engine {
class Component;
class ReferenceMap;
class SceneObject;
}  // namespace engine

// What the framework's core does to a vehicle. The core knows the controller by name only, so a
// change to the vehicle's parts never reaches it; these few operations are defined beside the
// controller (vehicle/VELK_VehicleAccess.cpp). A core operation that needs more of a vehicle
// gets one more function here.
class VELK_VehicleAccess {
public:
    // The first controller on the component's object or its parents, inactive ones included.
    static VELK_CarController* ControllerInParents(const engine::Component& component);
    // The controller on the object itself.
    static VELK_CarController* ControllerOn(engine::SceneObject& object);
    static engine::Ref<VELK_CarController> RefTo(VELK_CarController* vehicle);
    // Points a reference into a copied hierarchy at the copy's controller.
    static void Remap(const engine::ReferenceMap& map, engine::Ref<VELK_CarController>& vehicle);

    static void SetCanControl(VELK_CarController& vehicle, bool state);
    // The controller's engine switch: running or stopped at once.
    static void SetEngine(VELK_CarController& vehicle, bool running);
    // Nothing for a vehicle without a gearbox.
    static void SetTransmission(VELK_CarController& vehicle, VELK_TransmissionType type);
    // With resetVelocity the body stops and every wheel collider's motor torque goes to 0; then
    // the pose is written.
    static void Transport(VELK_CarController& vehicle, const engine::Vector3& position,
                          const engine::Quaternion& rotation, bool resetVelocity);
    // The vehicle has a nitrous part on its add-on holder.
    static bool HasNitrous(VELK_CarController& vehicle);

    // Sets the damage part's repairNow; nothing for a vehicle without one.
    static void Repair(VELK_CarController& vehicle);
    // The recorder's Record, Play (with a clip) and Stop; nothing without a recorder.
    static void Record(VELK_CarController& vehicle);
    static void Replay(VELK_CarController& vehicle);
    static void Replay(VELK_CarController& vehicle, std::shared_ptr<VELK_RecordedClip> clip);
    static void StopRecordReplay(VELK_CarController& vehicle);

    // Every skid-mark mesh, or the one of that ground index.
    static void CleanSkidmarks();
    static void CleanSkidmarks(int index);

    // The player camera, which the core likewise knows by name only.
    static engine::Ref<VELK_Camera> RefTo(VELK_Camera* camera);
    static void SetCameraTarget(VELK_Camera& camera, VELK_CarController& vehicle);
    static void RemoveCameraTarget(VELK_Camera& camera);
    // The next camera mode.
    static void ChangeCamera(VELK_Camera& camera);

    // The dashboard canvas, likewise known by name only.
    static engine::Ref<VELK_UIManager> RefTo(VELK_UIManager* canvas);
};
