#pragma once

#include "tests/support/ControllerHold.h"
#include "tests/support/VehicleFixture.h"
#include "vehicle-framework/vehicle/VELK_Axle.h"
#include "vehicle-framework/vehicle/VELK_Axles.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Clutch.h"
#include "vehicle-framework/vehicle/VELK_Differential.h"
#include "vehicle-framework/vehicle/VELK_Engine.h"
#include "vehicle-framework/vehicle/VELK_Gearbox.h"

namespace testing_support {

// The parts of one hand-built powertrain vehicle.
struct Powertrain {
    VELK_CarController* car = nullptr;
    ControllerHold* hold = nullptr;
    VELK_Engine* engine = nullptr;
    VELK_Clutch* clutch = nullptr;
    VELK_Gearbox* gearbox = nullptr;
    VELK_Differential* differential = nullptr;
    VELK_Axles* axles = nullptr;
    VELK_Axle* front = nullptr;
    VELK_Axle* rear = nullptr;
};

// A vehicle with the four drivetrain stages and two axles, bound in data as content binds them:
// engine → clutch → gearbox → differential by method name, the differential driving the rear
// axle. Front axle steers and brakes; rear axle brakes (0.65) and handbrakes. The frame length
// equals the physics step, so Step() is one step followed by its frame.
class PowertrainFixture : public VehicleFixture {
protected:
    Powertrain MakePowertrain();

    // Physics steps, each followed by its frame.
    void Step(int steps = 1);
    // A frame of no length and without a physics step: per-frame work only.
    void FrameOnly();

    // The engine hands the clutch exactly torqueNM every step and the clutch is held closed, so
    // the gearbox receives it unchanged.
    static void FeedTorque(const Powertrain& pt, float torqueNM);
};

}  // namespace testing_support
