#include "tests/vehicle-framework/customization/CustomizedCarFixture.h"

#include "content/ReferenceCar.h"
#include "content/VehicleCustomizer.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "vehicle-framework/customization/VELK_Customizer.h"
#include "vehicle-framework/vehicle/VELK_Axle.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Engine.h"
#include "vehicle-framework/vehicle/VELK_Gearbox.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

namespace customization_test {

CustomizedCar CustomizedCarFixture::SpawnCustomized(
    const std::function<void(engine::SceneObject&, VELK_Customizer&)>& configure) {
    const engine::Template source{
        "CustomizedCar", [&configure] {
            engine::SceneObject* root = content::ReferenceCarTemplate()->build();
            VELK_Customizer* customizer = content::AddCustomizer(*root, kKey);
            if (configure) configure(*root, *customizer);
            return root;
        }};
    engine::SceneObject* root = engine::Instantiate(source);
    CustomizedCar car;
    auto& p = car.parts;
    p.car = root->GetComponent<VELK_CarController>();
    p.body = p.car->Rigid();
    p.engine = p.car->Engine();
    p.gearbox = p.car->Gearbox();
    p.front = p.car->FrontAxle();
    p.rear = p.car->RearAxle();
    p.wheels = {p.front->leftWheelCollider.Get(), p.front->rightWheelCollider.Get(),
                p.rear->leftWheelCollider.Get(), p.rear->rightWheelCollider.Get()};
    car.customizer = p.car->Customizer();
    car.paint = car.customizer->PaintManager();
    car.wheels = car.customizer->WheelManager();
    car.upgrades = car.customizer->UpgradeManager();
    car.spoilers = car.customizer->SpoilerManager();
    car.sirens = car.customizer->SirenManager();
    car.tuning = car.customizer->CustomizationManager();
    car.decals = car.customizer->DecalManager();
    car.neon = car.customizer->NeonManager();
    return car;
}

}  // namespace customization_test
