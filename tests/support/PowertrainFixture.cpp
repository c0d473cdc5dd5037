#include "tests/support/PowertrainFixture.h"

#include "engine/core/Time.h"

namespace testing_support {

Powertrain PowertrainFixture::MakePowertrain() {
    Powertrain pt;
    pt.car = MakeVehicle("Car", [&](engine::SceneObject& root) {
        pt.hold = root.AddComponent<ControllerHold>();
        pt.engine = Child(root, "Engine")->AddComponent<VELK_Engine>();
        pt.clutch = Child(root, "Clutch")->AddComponent<VELK_Clutch>();
        pt.gearbox = Child(root, "Gearbox")->AddComponent<VELK_Gearbox>();
        pt.differential = Child(root, "Differential")->AddComponent<VELK_Differential>();
        engine::SceneObject* axles = Child(root, "Axles");
        pt.axles = axles->AddComponent<VELK_Axles>();
        pt.front = Child(*axles, "VELK_Axle_Front")->AddComponent<VELK_Axle>();
        pt.front->isSteer = true;
        pt.front->isBrake = true;
        pt.rear = Child(*axles, "VELK_Axle_Rear")->AddComponent<VELK_Axle>();
        pt.rear->isBrake = true;
        pt.rear->isHandbrake = true;
        pt.rear->brakeMultiplier = 0.65f;

        pt.engine->outputEvent.Add(pt.clutch, "ReceiveOutput");
        pt.clutch->outputEvent.Add(pt.gearbox, "ReceiveOutput");
        pt.gearbox->outputEvent.Add(pt.differential, "ReceiveOutput");
        pt.differential->connectedAxle = pt.rear;
    });
    return pt;
}

void PowertrainFixture::Step(int steps) {
    Tick(steps, engine::Time::FixedDeltaTime());
}

void PowertrainFixture::FrameOnly() {
    Tick(1, 0.0f);
}

void PowertrainFixture::FeedTorque(const Powertrain& pt, float torqueNM) {
    // At 4500 rpm the default curve gives exactly 1.
    pt.engine->overrideEngineRPM = true;
    pt.engine->engineRPM = 4500.0f;
    pt.engine->fuelInput = 1.0f;
    pt.engine->turboCharged = false;
    pt.engine->maximumTorqueAsNM = torqueNM;
    pt.clutch->overrideClutch = true;
    pt.clutch->OverrideInput(0.0f);
}

}  // namespace testing_support
