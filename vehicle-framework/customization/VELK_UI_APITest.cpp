#include "vehicle-framework/customization/VELK_UI_APITest.h"

#include "engine/core/MethodTable.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "vehicle-framework/core/VELK.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

void VELK_UI_APITest::DeclareMethods(engine::MethodTable& table) {
    table.Add("SpawnObrel", &VELK_UI_APITest::SpawnObrel);
    table.Add("Register", &VELK_UI_APITest::Register);
    table.Add("SetCanControl", &VELK_UI_APITest::SetCanControl);
    table.Add("SetEngine", &VELK_UI_APITest::SetEngine);
}

void VELK_UI_APITest::SpawnObrel() {
    engine::Camera* main = engine::Camera::Main();
    const engine::Vector3 position = main ? main->transform().Position() : engine::Vector3(0.0f);
    const engine::Quaternion rotation =
        main ? main->transform().Rotation() : engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    spawnedVehicle = VELK::SpawnObrel(spawnableVehicle, position, rotation, false, false, false);
}

void VELK_UI_APITest::Register(bool state) {
    if (!spawnedVehicle) return;
    if (state)
        VELK::RegisterPlayerVehicle(spawnedVehicle.Get(), false);
    else
        VELK::DeRegisterPlayerVehicle();
}

void VELK_UI_APITest::SetCanControl(bool state) {
    if (spawnedVehicle) VELK::SetControl(spawnedVehicle.Get(), state);
}

void VELK_UI_APITest::SetEngine(bool state) {
    if (spawnedVehicle) VELK::SetEngine(spawnedVehicle.Get(), state);
}
