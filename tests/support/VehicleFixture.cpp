#include "tests/support/VehicleFixture.h"

#include "content/Assets.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

namespace testing_support {

void VehicleFixture::SetUp() {
    EngineTest::SetUp();
    content::RegisterAssets();
}

engine::SceneObject* VehicleFixture::Child(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject* child = engine::SceneObject::Create(name);
    child->transform().SetParent(&parent.transform(), false);
    return child;
}

engine::SceneObject* VehicleFixture::NewVehicleRoot(const std::string& name) {
    engine::SceneObject* root = engine::SceneObject::Create(name);
    root->AddComponent<VELK_CarController>();
    return root;
}

VELK_CarController* VehicleFixture::ControllerOf(engine::SceneObject& root) {
    return root.GetComponent<VELK_CarController>();
}

}  // namespace testing_support
