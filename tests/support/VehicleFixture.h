#pragma once

#include <string>

#include "engine/core/SceneObject.h"
#include "tests/support/EngineTest.h"

class VELK_CarController;

namespace testing_support {

// An engine per test with the game's data assets registered, and tiny vehicles: a root object
// carrying a controller, built and woken as one batch like an instantiated template.
class VehicleFixture : public EngineTest {
protected:
    void SetUp() override;

    // `build` adds the parts under the root before the batch wakes.
    template <class Build>
    VELK_CarController* MakeVehicle(const std::string& name, Build&& build) {
        rt().BeginBatch();
        engine::SceneObject* root = NewVehicleRoot(name);
        build(*root);
        rt().EndBatch();
        return ControllerOf(*root);
    }
    VELK_CarController* MakeVehicle(const std::string& name = "Vehicle") {
        return MakeVehicle(name, [](engine::SceneObject&) {});
    }

    static engine::SceneObject* Child(engine::SceneObject& parent, const std::string& name);

private:
    static engine::SceneObject* NewVehicleRoot(const std::string& name);
    static VELK_CarController* ControllerOf(engine::SceneObject& root);
};

}  // namespace testing_support
