// The smallest car on the vehicle framework, in its own scene, without the game: a coupé driven
// for 20 s by scripted keys through the framework's own input actions, printing speed, gear and
// rpm once a second. Exits 1 unless the car drove, stopped and had the camera on it. Built with
// the desktop front end, `own_car --window` opens a window instead and the keys are yours (W, S,
// A, D, C for the camera).
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>

#include "OwnCar.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Conventions.h"
#include "vehicle-framework/addons/VELK_FuelTank.h"
#include "vehicle-framework/core/VELK.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/vehicle/VELK_Camera.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_DefaultAssets.h"
#include "vehicle-framework/vehicle/VELK_OtherAddons.h"
#ifdef OWN_CAR_WINDOW
#include "engine/desktop/Frontend.h"
#endif

int main(int argc, char** argv) {
    const bool window = argc > 1 && std::string_view(argv[1]) == "--window";
    constexpr float kFrame = 0.02f;  // one physics step per frame, the framework's step
    engine::RuntimeOptions options;
    options.dataFolder = std::filesystem::temp_directory_path() / "overtake-own-car";
    engine::Runtime runtime(options);

    // The framework's settings, ground table and input actions; a new Runtime clears them.
    VELK_DefaultAssets::Register();
    runtime.RegisterScene(0, "OwnCar", own_car::BuildScene);
    runtime.LoadScene("OwnCar");
    runtime.Tick(kFrame);

    // The scene manager listens by now, so the spawned car becomes the player's and the camera
    // follows it.
    VELK_CarController* car = VELK::SpawnObrel(own_car::CoupeTemplate(), engine::Vector3(0.0f),
                                               engine::IdentityRotation(), true, true, true);
    if (!car) return 1;

    if (window) {
#ifdef OWN_CAR_WINDOW
        engine::desktop::FrontendOptions frontend;
        frontend.title = "Own car";
        return engine::desktop::RunWindowed(runtime, frontend);
#else
        std::fprintf(stderr, "own_car: built without the desktop front end, no --window\n");
        return 2;
#endif
    }

    // The keys a player would press: throttle (W) for 12 s, then the brake (S) until the car
    // stands, then nothing: a brake held on at a standstill shifts an automatic into reverse.
    auto keys = std::make_shared<engine::ScriptedInput>();
    engine::Input::AddSource(keys);
    keys->Press(engine::KeyCode::W);

    float topSpeed = 0.0f;
    float stoppedAt = -1.0f;
    const int frames = static_cast<int>(20.0f / kFrame + 0.5f);
    for (int frame = 1; frame <= frames; ++frame) {
        const float t = frame * kFrame;
        if (frame == static_cast<int>(12.0f / kFrame)) {
            keys->Release(engine::KeyCode::W);
            keys->Press(engine::KeyCode::S);
        }
        runtime.Tick(kFrame);
        if (t > 12.0f && stoppedAt < 0.0f && std::abs(car->speed) < 1.0f) {
            keys->Release(engine::KeyCode::S);
            stoppedAt = t;
        }
        if (car->speed > topSpeed) topSpeed = car->speed;
        if (frame % 50 == 0)
            std::printf("t=%4.1f s  speed=%6.1f km/h  gear=%d  rpm=%5.0f\n", t, car->speed,
                        car->currentGear + 1, car->engineRPM);
    }
    // The scene manager handed the player's car to the camera rig.
    const VELK_Camera* camera = VELK_SceneManager::Instance()->activePlayerCamera.Get();
    const bool followed = camera && camera->cameraTarget.playerVehicle.Get() == car;
    const VELK_FuelTank* tank = car->OtherAddonsManager()->FuelTank();
    std::printf("top speed %.1f km/h, stopped at %.1f s, fuel left %.3f L, camera %s\n", topSpeed,
                stoppedAt, tank ? tank->fuelTankCapacity : 0.0f,
                followed ? "following the car" : "without the car");
    return topSpeed > 60.0f && stoppedAt > 0.0f && followed ? 0 : 1;
}
