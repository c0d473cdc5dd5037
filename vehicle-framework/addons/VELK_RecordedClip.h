#pragma once

#include <string>
#include <vector>

#include "engine/math/Types.h"

// One recorded drive: per recorded physics step the vehicle's inputs, its pose and its body's
// velocities, the three lists index-parallel. The recorder names it VELK_Recorder::RecordedClip;
// it stands at namespace scope so the framework's facade can name it without the recorder.
class VELK_RecordedClip {
public:
    class VehicleInput {
    public:
        float throttleInput = 0.0f;
        float brakeInput = 0.0f;
        float steerInput = 0.0f;
        float handbrakeInput = 0.0f;
        float clutchInput = 0.0f;
        float nosInput = 0.0f;
        int direction = 1;
        int currentGear = 0;
        bool changingGear = false;
        bool lowBeamHeadLightsOn = false;
        bool highBeamHeadLightsOn = false;
        bool indicatorsLeft = false;
        bool indicatorsRight = false;
        bool indicatorsAll = false;

        VehicleInput() = default;
        VehicleInput(float throttleInput, float brakeInput, float steerInput, float handbrakeInput,
                     float clutchInput, float nosInput, int direction, int currentGear,
                     bool changingGear, bool lowBeamHeadLightsOn, bool highBeamHeadLightsOn,
                     bool indicatorsLeft, bool indicatorsRight, bool indicatorsAll)
            : throttleInput(throttleInput),
              brakeInput(brakeInput),
              steerInput(steerInput),
              handbrakeInput(handbrakeInput),
              clutchInput(clutchInput),
              nosInput(nosInput),
              direction(direction),
              currentGear(currentGear),
              changingGear(changingGear),
              lowBeamHeadLightsOn(lowBeamHeadLightsOn),
              highBeamHeadLightsOn(highBeamHeadLightsOn),
              indicatorsLeft(indicatorsLeft),
              indicatorsRight(indicatorsRight),
              indicatorsAll(indicatorsAll) {}
    };

    class VehicleTransform {
    public:
        engine::Vector3 position{0.0f};
        engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    class VehicleVelocity {
    public:
        engine::Vector3 velocity{0.0f};
        engine::Vector3 angularVelocity{0.0f};
    };

    std::string recordName = "New Record";
    std::vector<VehicleInput> inputs;
    std::vector<VehicleTransform> transforms;
    std::vector<VehicleVelocity> rigids;
};
