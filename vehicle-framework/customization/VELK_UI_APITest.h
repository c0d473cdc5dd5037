#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "vehicle-framework/core/VELK_UIComponent.h"

class VELK_CarController;

// A panel exercising the control functions on one vehicle it spawns in front of the camera.
class VELK_UI_APITest : public VELK_UIComponent {
public:
    std::shared_ptr<engine::Template> spawnableVehicle;
    engine::Ref<VELK_CarController> spawnedVehicle;

    void SpawnObrel();
    // The rest do nothing until a vehicle was spawned.
    void Register(bool state);
    void SetCanControl(bool state);
    void SetEngine(bool state);

    static void DeclareMethods(engine::MethodTable& table);
};
