#pragma once

#include <memory>

#include "engine/core/Template.h"
#include "engine/math/Types.h"
#include "vehicle-framework/core/VELK_Settings.h"
#include "vehicle-framework/core/VELK_TransmissionType.h"

class VELK_CarController;
class VELK_RecordedClip;

// Static functions for scripts that drive vehicles from outside. They forward to the scene
// manager, the settings or the given vehicle; a missing vehicle makes them do nothing.
class VELK {
public:
    // Instantiates the template at the pose and makes it active, then starts or kills its engine
    // at once as isEngineRunning says; none from a missing template or one whose root has no
    // controller.
    static VELK_CarController* SpawnObrel(const std::shared_ptr<engine::Template>& vehiclePrefab,
                                          const engine::Vector3& position,
                                          const engine::Quaternion& rotation,
                                          bool registerAsPlayerVehicle, bool isControllable,
                                          bool isEngineRunning);

    static void RegisterPlayerVehicle(VELK_CarController* vehicle);
    static void RegisterPlayerVehicle(VELK_CarController* vehicle, bool isControllable);
    static void RegisterPlayerVehicle(VELK_CarController* vehicle, bool isControllable,
                                      bool engineState);
    static void DeRegisterPlayerVehicle();

    static void SetControl(VELK_CarController* vehicle, bool isControllable);
    // Writes canControl, the same flag SetControl writes: external scripts drive a vehicle by
    // leaving it controllable and feeding its inputs.
    static void SetExternalControl(VELK_CarController* vehicle, bool isExternal);
    // Starts the engine at once when engineState is set, else kills it.
    static void SetEngine(VELK_CarController* vehicle, bool engineState);

    // Automatic when state is set, else manual; nothing for a vehicle without a gearbox.
    static void SetAutomaticGear(VELK_CarController* vehicle, bool state);
    static void SetAutomaticGear(VELK_CarController* vehicle,
                                 VELK_TransmissionType transmissionType);

    static void SetMobileController(VELK_Settings::MobileController mobileController);
    static void SetBehavior(int behaviorIndex);

    static void Transport(const engine::Vector3& position, const engine::Quaternion& rotation);
    static void Transport(VELK_CarController* vehicle, const engine::Vector3& position,
                          const engine::Quaternion& rotation);
    static void Transport(VELK_CarController* vehicle, const engine::Vector3& position,
                          const engine::Quaternion& rotation, bool resetVelocity);

    // The player camera's next mode, through the scene manager.
    static void ChangeCamera();

    // The vehicle's recorder: start or stop a recording, start or stop a replay (of the given
    // clip), or stop both; nothing for a vehicle without one.
    static void StartStopRecord(VELK_CarController* vehicle);
    static void StartStopReplay(VELK_CarController* vehicle);
    static void StartStopReplay(VELK_CarController* vehicle,
                                std::shared_ptr<VELK_RecordedClip> recordedClip);
    static void StopRecordReplay(VELK_CarController* vehicle);

    // Every skid-mark mesh, or the one of that ground index (none outside the table).
    static void CleanSkidmarks();
    static void CleanSkidmarks(int index);

    // Asks the vehicle's damage part for a repair on its next frame; nothing without one.
    static void Repair(VELK_CarController* carController);
    // The same for the player vehicle; nothing without one.
    static void Repair();
};
