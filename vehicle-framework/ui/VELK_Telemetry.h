#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "vehicle-framework/core/VELK_GenericComponent.h"

class VELK_CarController;

// A debug overlay: every frame it writes the player vehicle's wheels, drive, aids and inputs
// into its labels. A missing label is skipped.
class VELK_Telemetry : public VELK_GenericComponent {
public:
    struct WheelInfo {
        engine::Ref<engine::Text> wheelName;
        engine::Ref<engine::Text> RPM_Wheel;
        engine::Ref<engine::Text> Torque_Wheel;
        engine::Ref<engine::Text> Brake_Wheel;
        engine::Ref<engine::Text> Force_Wheel;
        engine::Ref<engine::Text> Angle_Wheel;
        engine::Ref<engine::Text> Sideways_Wheel;
        engine::Ref<engine::Text> Forward_Wheel;
        engine::Ref<engine::Text> GroundHit_Wheel;
    };

    engine::Ref<VELK_CarController> carController;
    std::vector<WheelInfo> wheelInfos;
    engine::Ref<engine::Text> ABS;
    engine::Ref<engine::Text> ESP;
    engine::Ref<engine::Text> TCS;
    engine::Ref<engine::Text> wheelSpeed;
    engine::Ref<engine::Text> physicalSpeed;
    engine::Ref<engine::Text> engineRPM;
    engine::Ref<engine::Text> gear;
    engine::Ref<engine::Text> finalTorque;
    engine::Ref<engine::Text> controllable;
    engine::Ref<engine::Text> throttle_P;
    engine::Ref<engine::Text> steer_P;
    engine::Ref<engine::Text> brake_P;
    engine::Ref<engine::Text> handbrake_P;
    engine::Ref<engine::Text> clutch_P;
    engine::Ref<engine::Text> throttle_V;
    engine::Ref<engine::Text> steer_V;
    engine::Ref<engine::Text> brake_V;
    engine::Ref<engine::Text> handbrake_V;
    engine::Ref<engine::Text> clutch_V;

    void OnFrame() override;
};
