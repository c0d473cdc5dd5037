#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "content/Catalogue.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Conventions.h"
#include "engine/physics/WheelCollider.h"
#include "tests/support/ReferenceCarFixture.h"
#include "vehicle-framework/core/VELK_InputManager.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/vehicle/VELK_Axle.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Engine.h"
#include "vehicle-framework/vehicle/VELK_Input.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

namespace {

using engine::KeyCode;

class InputLatency : public testing_support::ReferenceCarFixture {
protected:
    void SetUp() override {
        ReferenceCarFixture::SetUp();
        keys = std::make_shared<engine::ScriptedInput>();
        engine::Input::AddSource(keys);
        VELK_SceneManager::Instance();
        VELK_InputManager::Instance();
        // A catalogue car: the reference car with an input part, as the game drives it.
        const auto source = engine::Resources::Load<engine::Template>(content::kCataloguePaths[0]);
        car = engine::Instantiate(*source, engine::Vector3(0.0f), engine::IdentityRotation())
                  ->GetComponent<VELK_CarController>();
        wheel = car->FrontAxle()->leftWheelCollider.Get();
        // Settled on its wheels, every part started.
        Step(25);
    }

    std::shared_ptr<engine::ScriptedInput> keys;
    VELK_CarController* car = nullptr;
    VELK_WheelCollider* wheel = nullptr;
};

// The frame in which each stage first changes after a pedal's key goes down just before frame 1
// (one physics step per frame, the step before the frame's hooks). A stage that reads what a
// later stage wrote waits a frame for it, so an order change shows here. The engine burns the
// fuel input in the next step, as the axle applies its brake torque.
TEST_F(InputLatency, APressedPedalReachesEachStageInItsFrame) {
    struct Stage {
        const char* name;
        std::function<float()> value;
        int frame;
    };
    struct Case {
        KeyCode key;
        std::vector<Stage> stages;
    };
    VELK_InputManager* manager = VELK_InputManager::Instance();
    VELK_Input* part = car->Inputs();
    VELK_Axle* front = car->FrontAxle();
    VELK_Engine* engine = car->Engine();
    engine::WheelCollider* frontWheel = front->leftWheelCollider.Get()->WheelCollider();
    const Case cases[] = {
        {KeyCode::S,
         {{"input manager", [&] { return manager->inputs->brakeInput; }, 1},
          {"vehicle input part", [&] { return part->brakeInput; }, 1},
          {"controller", [&] { return car->brakeInput_P; }, 1},
          {"front axle", [&] { return front->brakeInput; }, 1},
          {"front wheel's brake torque", [&] { return frontWheel->brakeTorque; }, 2}}},
        {KeyCode::W,
         {{"input manager", [&] { return manager->inputs->throttleInput; }, 1},
          {"vehicle input part", [&] { return part->throttleInput; }, 1},
          {"controller", [&] { return car->throttleInput_P; }, 1},
          {"engine's fuel input", [&] { return engine->fuelInput; }, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key == KeyCode::S ? "brake" : "throttle");
        std::vector<float> before;
        for (const Stage& stage : c.stages) before.push_back(stage.value());
        std::vector<int> seen(c.stages.size(), 0);
        keys->Press(c.key);
        for (int frame = 1; frame <= 6; ++frame) {
            Step();
            for (std::size_t i = 0; i < c.stages.size(); ++i)
                if (!seen[i] && c.stages[i].value() != before[i]) seen[i] = frame;
        }
        for (std::size_t i = 0; i < c.stages.size(); ++i)
            EXPECT_EQ(seen[i], c.stages[i].frame) << c.stages[i].name;
        keys->Release(c.key);
        Step(50);
    }
}

}  // namespace
