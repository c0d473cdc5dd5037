#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "tests/support/EngineTest.h"
#include "vehicle-framework/addons/VELK_FuelTank.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/vehicle/VELK_AI.h"
#include "vehicle-framework/vehicle/VELK_Axle.h"
#include "vehicle-framework/vehicle/VELK_Axles.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Clutch.h"
#include "vehicle-framework/vehicle/VELK_DefaultAssets.h"
#include "vehicle-framework/vehicle/VELK_Differential.h"
#include "vehicle-framework/vehicle/VELK_Engine.h"
#include "vehicle-framework/vehicle/VELK_Gearbox.h"
#include "vehicle-framework/vehicle/VELK_Input.h"
#include "vehicle-framework/vehicle/VELK_OtherAddons.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// What a row leaves out or gets wrong; the rest of the car is whole.
struct Faults {
    bool engineUnbound = false;
    bool misspelledBinding = false;
    bool noConnectedAxle = false;
    bool noInput = false;
    bool noHolder = false;
    bool fuelTank = false;
    bool aiDriver = false;
    bool wheelModelLate = false;  // set after the part was added outside a batch
    bool noSceneManager = false;
};

SceneObject* Child(SceneObject& parent, const std::string& name, Vector3 at = Vector3(0.0f)) {
    SceneObject* child = SceneObject::Create(name);
    child->transform().SetParent(&parent.transform(), false);
    child->transform().SetLocalPosition(at);
    return child;
}

// The framework alone, as a developer outside the game has it.
class WakeCheck : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        VELK_DefaultAssets::Register();
        engine::Time::SetFixedDeltaTime(0.02f);
    }

    // A small whole car on a ground box, the scene manager first.
    VELK_CarController* Build(const Faults& f) {
        if (!f.noSceneManager) VELK_SceneManager::Instance();
        SceneObject* ground = SceneObject::Create("Ground");
        ground->transform().SetPosition(Vector3(0.0f, -1.0f, 0.0f));
        ground->AddComponent<engine::BoxCollider>()->SetSize(Vector3(100.0f, 2.0f, 100.0f));

        // A car built in code outside a batch wakes part by part, as it is added.
        const bool batch = !f.wheelModelLate;
        if (batch) rt().BeginBatch();
        SceneObject* root = SceneObject::Create("Coupe");
        root->transform().SetPosition(Vector3(0.0f, 0.1f, 0.0f));
        auto* car = root->AddComponent<VELK_CarController>();
        car->Rigid()->SetMass(1200.0f);
        Child(*root, "Body", Vector3(0.0f, 0.6f, 0.0f))
            ->AddComponent<engine::BoxCollider>()
            ->SetSize(Vector3(1.8f, 0.6f, 4.2f));
        auto* enginePart = Child(*root, "Engine")->AddComponent<VELK_Engine>();
        auto* clutch = Child(*root, "Clutch")->AddComponent<VELK_Clutch>();
        auto* gearbox = Child(*root, "Gearbox")->AddComponent<VELK_Gearbox>();
        auto* differential = Child(*root, "Differential")->AddComponent<VELK_Differential>();
        if (!f.engineUnbound)
            enginePart->outputEvent.Add(clutch,
                                        f.misspelledBinding ? "RecieveOutput" : "ReceiveOutput");
        clutch->outputEvent.Add(gearbox, "ReceiveOutput");
        gearbox->outputEvent.Add(differential, "ReceiveOutput");
        if (!f.noInput) Child(*root, "Inputs")->AddComponent<VELK_Input>();

        SceneObject* axles = Child(*root, "Axles");
        axles->AddComponent<VELK_Axles>();
        SceneObject* model = Child(*root, "Model");
        auto axle = [&](const std::string& name, float z) {
            SceneObject* object = Child(*axles, name);
            auto* a = object->AddComponent<VELK_Axle>();
            for (int side = 0; side < 2; ++side) {
                const float x = side == 0 ? -0.8f : 0.8f;
                SceneObject* w =
                    Child(*object, side == 0 ? "Wheel_L" : "Wheel_R", Vector3(x, 0.45f, z));
                auto* collider = w->AddComponent<engine::WheelCollider>();
                collider->radius = 0.32f;
                collider->suspensionDistance = 0.2f;
                auto* part = w->AddComponent<VELK_WheelCollider>();
                part->wheelModel =
                    &Child(*model, name + w->Name(), Vector3(x, 0.32f, z))->transform();
                (side == 0 ? a->leftWheelCollider : a->rightWheelCollider) = part;
            }
            return a;
        };
        VELK_Axle* front = axle("Axle_Front", 1.3f);
        front->isSteer = true;
        front->isBrake = true;
        VELK_Axle* rear = axle("Axle_Rear", -1.3f);
        rear->isPower = true;
        rear->isBrake = true;
        if (!f.noConnectedAxle) differential->connectedAxle = rear;

        SceneObject* addons = f.noHolder ? root : Child(*root, "Addons");
        if (!f.noHolder) addons->AddComponent<VELK_OtherAddons>();
        if (f.fuelTank) Child(*addons, "FuelTank")->AddComponent<VELK_FuelTank>();
        if (f.aiDriver) Child(*addons, "AI")->AddComponent<VELK_AI>();
        if (batch) rt().EndBatch();
        return car;
    }

    // Six seconds of 0.02 s steps, each followed by its frame.
    void Drive() { Tick(300, 0.02f); }
};

struct Row {
    const char* name;
    Faults faults;
    const char* line;
};

TEST_F(WakeCheck, EachMissingPieceIsToldOnceByVehicleAndPath) {
    const Row rows[] = {
        {"engine output bound to nobody",
         {.engineUnbound = true},
         "Vehicle Coupe: Coupe/Engine (VELK_Engine) passes its output to no listener"},
        {"misspelled receiving method",
         {.misspelledBinding = true},
         "Binding names RecieveOutput, which Clutch (VELK_Clutch) does not declare"},
        {"misspelled receiving method, the stage",
         {.misspelledBinding = true},
         "Vehicle Coupe: Coupe/Engine (VELK_Engine) passes its output to no listener"},
        {"differential without axle",
         {.noConnectedAxle = true},
         "Vehicle Coupe: Coupe/Differential (VELK_Differential) has no connectedAxle"},
        {"no input part", {.noInput = true}, "Vehicle Coupe: no VELK_Input part under Coupe"},
        {"wheel model set after the part woke",
         {.wheelModelLate = true},
         "Vehicle Coupe, Coupe/Axles/Axle_Front/Wheel_L: Wheel model is not selected for "
         "Wheel_L. Disabling this wheelcollider."},
        {"add-on without a holder",
         {.noHolder = true, .fuelTank = true},
         "Vehicle Coupe: Coupe/FuelTank (VELK_FuelTank) is switched off because the vehicle has "
         "no add-on holder."},
        {"no scene manager",
         {.noSceneManager = true},
         "Vehicle Coupe woke before any VELK_SceneManager exists"},
    };
    for (const Row& row : rows) {
        // A fresh engine for each row.
        TearDown();
        SetUp();
        log.Clear();
        Build(row.faults);
        Drive();
        EXPECT_EQ(log.CountContaining(row.line), 1) << row.name;
        TearDown();
    }
    // The whole car says nothing.
    TearDown();
    SetUp();
    log.Clear();
    Build({});
    Drive();
    EXPECT_EQ(log.CountContaining("Vehicle Coupe"), 0);
    EXPECT_EQ(log.CountContaining("Binding"), 0);
    EXPECT_EQ(log.CountContaining("is not registered"), 0);
}

// Where no holder carries its driver, an AI car is still no player's car.
TEST_F(WakeCheck, AnAICarWithoutAHolderNeverBecomesThePlayer) {
    VELK_CarController* car = Build({.noHolder = true, .aiDriver = true});
    Drive();
    VELK_SceneManager* manager = VELK_SceneManager::Instance();
    EXPECT_EQ(manager->activePlayerVehicle.Get(), nullptr);
    ASSERT_EQ(manager->allVehicles.size(), 1u);
    EXPECT_EQ(manager->allVehicles[0].Get(), car);
    EXPECT_EQ(log.CountContaining("Coupe/AI (VELK_AI) is switched off"), 1);
}

TEST_F(WakeCheck, AWholeCarIsThePlayersAndMoves) {
    VELK_CarController* car = Build({});
    // The input part starts its first frame from a fresh snapshot, so the override comes after.
    Tick(1, 0.02f);
    car->GetComponentInChildren<VELK_Input>()->OverrideInputs(
        std::make_shared<VELK_Inputs>(1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, engine::Vector2(0.0f)));
    Drive();
    EXPECT_EQ(VELK_SceneManager::Instance()->activePlayerVehicle.Get(), car);
    EXPECT_GT(car->speed, 20.0f);
}

}  // namespace
