#pragma once

#include "vehicle-framework/core/VELK_GenericComponent.h"
#include "vehicle-framework/vehicle/VELK_Camera.h"

// The demo scenes' controller: spawns the chosen demo vehicle where the player vehicle (or else
// the player camera) is, in place of the player vehicle.
class VELK_Demo : public VELK_GenericComponent {
public:
    int selectedVehicleIndex = 0;
    VELK_Camera::CameraMode cameraMode = VELK_Camera::CameraMode::TPS;

    void SelectVehicle(int index) { selectedVehicleIndex = index; }
    // An index outside the demo vehicles takes the nearest one; with none it spawns nothing.
    void Spawn();
    void RestartScene();
    void Quit();

    static void DeclareMethods(engine::MethodTable& table);
};
