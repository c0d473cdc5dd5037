#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Conventions.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/TerrainData.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/PhysicsScene.h"
#include "tests/support/VehicleFixture.h"
#include "vehicle-framework/core/VELK_GroundMaterials.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/core/VELK_Settings.h"
#include "vehicle-framework/vehicle/VELK_Axle.h"
#include "vehicle-framework/vehicle/VELK_Axles.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

namespace {

using engine::LogLevel;
using engine::SceneObject;
using engine::Vector3;

constexpr float kStep = 0.02f;
constexpr float kRadius = 0.3f;
constexpr float kTravel = 0.3f;

// A 1,000 kg box on four wheel parts under two axles with no roles, so nothing but the test
// hands the wheels torque. Wheels front-left, front-right, rear-left, rear-right.
struct Rig {
    VELK_CarController* car = nullptr;
    engine::Rigidbody* body = nullptr;
    std::array<VELK_WheelCollider*, 4> wheels{};
    std::array<engine::Transform*, 4> models{};

    engine::WheelCollider& Collider(int i) const { return *wheels[i]->WheelCollider(); }
};

class WheelPart : public testing_support::VehicleFixture {
protected:
    void SetUp() override {
        VehicleFixture::SetUp();
        engine::Time::SetFixedDeltaTime(kStep);
    }

    // One physics step and its frame.
    void Step(int steps = 1) { Tick(steps, kStep); }

    // withModels off leaves the front-left wheel without a model.
    Rig MakeRig(bool withModels = true) {
        Rig rig;
        rig.car = MakeVehicle("Rig", [&](SceneObject& root) {
            // Wheel curves stay as the test sets them.
            root.GetComponent<VELK_CarController>()->ineffectiveBehavior = true;
            root.GetComponent<engine::Rigidbody>()->SetMass(1000.0f);
            SceneObject* body = Child(root, "Body");
            body->transform().SetLocalPosition(Vector3(0.0f, 0.7f, 0.0f));
            body->AddComponent<engine::BoxCollider>()->SetSize(Vector3(1.8f, 0.6f, 4.0f));
            SceneObject* model = Child(root, "Model");
            SceneObject* axles = Child(root, "Axles");
            axles->AddComponent<VELK_Axles>();
            const char* names[] = {"FL", "FR", "RL", "RR"};
            for (int axleIndex = 0; axleIndex < 2; ++axleIndex) {
                SceneObject* axleObject = Child(*axles, axleIndex == 0 ? "Front" : "Rear");
                auto* axle = axleObject->AddComponent<VELK_Axle>();
                for (int side = 0; side < 2; ++side) {
                    const int i = axleIndex * 2 + side;
                    const Vector3 at(side == 0 ? -0.8f : 0.8f, 0.0f, axleIndex == 0 ? 1.3f : -1.3f);
                    SceneObject* w = Child(*axleObject, std::string("Wheel") + names[i]);
                    w->transform().SetLocalPosition(at +
                                                    Vector3(0.0f, kRadius + kTravel * 0.5f, 0.0f));
                    auto* collider = w->AddComponent<engine::WheelCollider>();
                    collider->radius = kRadius;
                    collider->suspensionDistance = kTravel;
                    collider->suspensionSpring = {30000.0f, 3000.0f, 0.5f};
                    auto* part = w->AddComponent<VELK_WheelCollider>();
                    if (withModels || i != 0) {
                        SceneObject* m = Child(*model, std::string("Wheel_") + names[i]);
                        m->transform().SetLocalPosition(at + Vector3(0.0f, kRadius, 0.0f));
                        m->AddComponent<engine::MeshFilter>()->SetSharedMesh(
                            engine::MeshBuilder::Cylinder(kRadius, 0.2f, 16));
                        m->AddComponent<engine::MeshRenderer>();
                        part->wheelModel = &m->transform();
                        rig.models[static_cast<std::size_t>(i)] = &m->transform();
                    }
                    (side == 0 ? axle->leftWheelCollider : axle->rightWheelCollider) = part;
                    rig.wheels[static_cast<std::size_t>(i)] = part;
                }
            }
        });
        rig.body = rig.car->Rigid();
        return rig;
    }

    // Replaces the ground-material table before anything reads it.
    static std::shared_ptr<VELK_GroundMaterials> Grounds() {
        auto grounds = std::make_shared<VELK_GroundMaterials>(*VELK_GroundMaterials::Instance());
        engine::Resources::Register("VELK_GroundMaterials", grounds);
        return grounds;
    }

    static std::shared_ptr<engine::PhysicsMaterial> Material(const std::string& name) {
        auto material = std::make_shared<engine::PhysicsMaterial>();
        material->name = name;
        return material;
    }
};

TEST_F(WheelPart, AWheelWithoutModelDisablesItself) {
    Rig rig = MakeRig(false);
    EXPECT_EQ(log.CountContaining(
                  "Wheel model is not selected for WheelFL. Disabling this wheelcollider."),
              1);
    EXPECT_FALSE(rig.wheels[0]->enabled());
    EXPECT_TRUE(rig.wheels[1]->enabled());
}

TEST_F(WheelPart, StartFixesTheColliderAndMakesTheSkidSoundAndThePivot) {
    testing_support::PhysicsScene::Ground({200.0f, 1.0f, 200.0f});
    VELK_Settings::Instance()->useFixedWheelColliders = true;
    Rig rig = MakeRig();
    rig.Collider(0).forwardFriction = {0.3f, 1.1f, 0.7f, 0.6f, 1.0f};
    Step();

    EXPECT_FLOAT_EQ(rig.Collider(0).mass, 1000.0f / 25.0f);
    const engine::VehicleSubsteps& substeps = rig.body->vehicleSubsteps();
    EXPECT_EQ(substeps.speedThreshold, 5.0f);
    EXPECT_EQ(substeps.stepsBelow, 9);
    EXPECT_EQ(substeps.stepsAbove, 6);
    EXPECT_EQ(rig.wheels[0]->forwardFrictionCurve_Def.extremumValue, 1.1f);
    EXPECT_EQ(rig.wheels[0]->forwardFrictionCurve.asymptoteValue, 0.6f);

    const engine::AudioSource* sound = rig.wheels[0]->skidAudioSource.Get();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->object().Name(), "Skid Sound AudioSource");
    EXPECT_EQ(sound->transform().Parent()->object().Name(), "All Audio Sources");
    EXPECT_EQ(sound->transform().Parent()->Parent(), &rig.car->transform());
    EXPECT_EQ(sound->minDistance, 5.0f);
    EXPECT_EQ(sound->maxDistance, 50.0f);
    EXPECT_EQ(sound->volume, 0.0f);
    EXPECT_TRUE(sound->loop);
    EXPECT_EQ(sound->clip, nullptr);

    // The model now turns inside a pivot at its centre.
    engine::Transform* pivot = rig.wheels[0]->wheelModel.Get();
    EXPECT_EQ(pivot->object().Name(), "Pivot_Wheel_FL");
    EXPECT_EQ(rig.models[0]->Parent(), pivot);
    EXPECT_EQ(pivot->Parent()->object().Name(), "Model");
}

struct MotorCase {
    const char* what;
    float requested;
    float cut;
    float previousSlip;
    bool backwards;
    float applied;
};

TEST_F(WheelPart, MotorTorqueTakesTheTractionCutAndNeverTurnsASmallRequestRound) {
    testing_support::PhysicsScene::Ground({400.0f, 1.0f, 400.0f});
    Rig rig = MakeRig();
    VELK_WheelCollider& wheel = *rig.wheels[0];
    const MotorCase cases[] = {
        {"plain", 100.0f, 0.0f, 0.0f, false, 100.0f},
        {"a small negative request", -0.5f, 0.0f, 0.0f, false, 0.0f},
        {"a real negative request", -1.5f, 0.0f, 0.0f, false, -1.5f},
        {"cut by slip times cut", 100.0f, 0.5f, 0.2f, false, 90.0f},
        {"a cut beyond the torque", 100.0f, 5.0f, 0.4f, false, 0.0f},
        {"slip within the dead band", 100.0f, 1.0f, 0.04f, false, 100.0f},
        {"reversing, cut", -100.0f, 0.5f, -0.2f, true, -90.0f},
        {"reversing, small request", -0.5f, 0.5f, -0.2f, true, 0.0f},
        {"reversing, cut beyond", -100.0f, 5.0f, -0.4f, true, 0.0f},
    };
    for (const MotorCase& c : cases) {
        SCOPED_TRACE(c.what);
        rig.body->SetVelocity(rig.car->transform().Forward() * (c.backwards ? -3.0f : 3.0f));
        Step(3);
        ASSERT_EQ(rig.Collider(0).rpm() < 0.0f, c.backwards);
        wheel.wheelSlipAmountForward = c.previousSlip;
        wheel.AddMotorTorque(c.requested);
        wheel.CutTractionTCS(c.cut);
        Step();
        EXPECT_FLOAT_EQ(rig.Collider(0).motorTorque, c.applied);
        EXPECT_EQ(wheel.motorTorque, 0.0f);
        EXPECT_EQ(wheel.cutTractionTCS, 0.0f);
    }

    // Contributions of one step add up; a wheel whose collider is off takes none.
    wheel.AddMotorTorque(60.0f);
    wheel.AddMotorTorque(40.0f);
    Step();
    EXPECT_FLOAT_EQ(rig.Collider(0).motorTorque, 100.0f);
    rig.Collider(0).SetEnabled(false);
    wheel.AddMotorTorque(60.0f);
    EXPECT_EQ(wheel.motorTorque, 0.0f);
}

TEST_F(WheelPart, BrakeTakesTheAntiLockCutAndTheHandbrakeLoosensTheSideGrip) {
    testing_support::PhysicsScene::Ground({200.0f, 1.0f, 200.0f});
    Rig rig = MakeRig();
    VELK_WheelCollider& wheel = *rig.wheels[2];
    Step();
    const struct {
        float torque, cut, applied;
    } cases[] = {{1000.0f, 0.0f, 1000.0f},
                 {1000.0f, 0.3f, 700.0f},
                 {1000.0f, 1.0f, 0.0f},
                 {-50.0f, 0.0f, 0.0f}};
    for (const auto& c : cases) {
        wheel.AddBrakeTorque(c.torque);
        wheel.CutBrakeABS(c.cut);
        Step();
        EXPECT_FLOAT_EQ(rig.Collider(2).brakeTorque, c.applied);
        EXPECT_EQ(wheel.brakeTorque, 0.0f);
        EXPECT_EQ(wheel.cutBrakeABS, 0.0f);
    }

    // Half the handbrake's reach of 1000 N·m: a tenth of the road's sideways grip goes.
    const float road = VELK_GroundMaterials::Instance()->frictions[0].sidewaysStiffness;
    wheel.AddHandbrakeTorque(500.0f);
    EXPECT_FLOAT_EQ(wheel.handbrakeInput, 0.5f);
    Step();
    EXPECT_FLOAT_EQ(rig.Collider(2).brakeTorque, 500.0f);
    EXPECT_FLOAT_EQ(rig.Collider(2).sidewaysFriction.stiffness, 0.9f * road);
    EXPECT_EQ(wheel.handbrakeInput, 0.0f);
    Step();
    EXPECT_FLOAT_EQ(rig.Collider(2).sidewaysFriction.stiffness, road);
}

TEST_F(WheelPart, AFlatTyreShrinksAndLosesHalfItsGripUntilInflated) {
    testing_support::PhysicsScene::Ground({200.0f, 1.0f, 200.0f});
    Rig rig = MakeRig();
    VELK_WheelCollider& wheel = *rig.wheels[1];
    Step();
    wheel.Inflate();
    EXPECT_EQ(wheel.defRadius, -1.0f) << "a tyre that was never flat is left alone";

    wheel.Deflate();
    EXPECT_TRUE(wheel.deflated);
    EXPECT_FLOAT_EQ(rig.Collider(1).radius, 0.8f * kRadius);
    wheel.Deflate();
    EXPECT_FLOAT_EQ(rig.Collider(1).radius, 0.8f * kRadius) << "flat once";
    // The ground is entry 0's: the stiffness the road's material gives.
    const auto& road = VELK_GroundMaterials::Instance()->frictions[0];
    for (int i = 0; i < 2; ++i) {
        Step();
        EXPECT_FLOAT_EQ(rig.Collider(1).forwardFriction.stiffness, 0.5f * road.forwardStiffness);
        EXPECT_FLOAT_EQ(rig.Collider(1).sidewaysFriction.stiffness, 0.5f * road.sidewaysStiffness);
    }

    wheel.Inflate();
    EXPECT_FALSE(wheel.deflated);
    EXPECT_FLOAT_EQ(rig.Collider(1).radius, kRadius);
    Step();
    EXPECT_FLOAT_EQ(rig.Collider(1).forwardFriction.stiffness, road.forwardStiffness);
}

TEST_F(WheelPart, SlipsMoveAFifthOfTheWayEachStepTowardsTheGroundHit) {
    testing_support::PhysicsScene::Ground({400.0f, 1.0f, 400.0f});
    Rig rig = MakeRig();
    VELK_WheelCollider& wheel = *rig.wheels[0];
    Step();
    // Rolling and braked hard: the tyre slips both ways.
    rig.body->SetVelocity(Vector3(2.0f, 0.0f, 12.0f));
    for (int i = 0; i < 5; ++i) {
        const float forward = wheel.wheelSlipAmountForward;
        const float sideways = wheel.wheelSlipAmountSideways;
        const float total = wheel.totalSlip;
        wheel.AddBrakeTorque(3000.0f);
        Step();
        ASSERT_TRUE(wheel.isGrounded);
        const engine::WheelHit& hit = wheel.wheelHit;
        EXPECT_NEAR(wheel.wheelSlipAmountForward, forward + (hit.forwardSlip - forward) * 0.2f,
                    1e-6f);
        EXPECT_NEAR(wheel.wheelSlipAmountSideways, sideways + (hit.sidewaysSlip - sideways) * 0.2f,
                    1e-6f);
        EXPECT_NEAR(
            wheel.totalSlip,
            total +
                ((std::abs(hit.forwardSlip) + std::abs(hit.sidewaysSlip)) / 2.0f - total) * 0.2f,
            1e-6f);
    }
    EXPECT_GT(std::abs(wheel.wheelSlipAmountForward), 0.05f);
    EXPECT_GT(std::abs(wheel.wheelSlipAmountSideways), 0.02f);
}

TEST_F(WheelPart, InTheAirTheGroundIsZeroSlipsDecayAndTheSkidSoundFollowsTheThreshold) {
    Rig rig = MakeRig();  // no ground at all
    VELK_WheelCollider& wheel = *rig.wheels[0];
    rig.body->SetUseGravity(false);
    Step();
    const VELK_GroundMaterials::GroundMaterialFrictions& road =
        VELK_GroundMaterials::Instance()->frictions[0];
    ASSERT_EQ(road.slip, 0.25f);

    wheel.groundIndex = 3;
    wheel.wheelSlipAmountForward = 1.0f;
    wheel.lastSkidmark = 4;
    rig.body->SetVelocity(Vector3(0.0f, 0.0f, 10.0f));
    // 0.3125 decays by a fifth to exactly the road's threshold: skidding, but no sound.
    wheel.totalSlip = 0.3125f;
    Step();
    EXPECT_EQ(wheel.groundIndex, 0);
    EXPECT_FALSE(wheel.isGrounded);
    EXPECT_FLOAT_EQ(wheel.wheelSlipAmountForward, 0.8f);
    EXPECT_EQ(wheel.totalSlip, 0.25f);
    EXPECT_TRUE(wheel.isSkidding);
    EXPECT_EQ(wheel.lastSkidmark, -1) << "no mark off the ground";
    const engine::AudioSource& sound = *wheel.skidAudioSource;
    EXPECT_FALSE(sound.isPlaying());
    EXPECT_EQ(sound.volume, 0.0f);

    // Above it the sound plays the road's clip, louder and lower the more it slips.
    wheel.totalSlip = 0.5625f;
    Step();
    EXPECT_FLOAT_EQ(wheel.wheelSlipAmountForward, 0.64f);
    EXPECT_NEAR(sound.volume, road.volume * 0.2f, 1e-6f);
    EXPECT_NEAR(sound.pitch, 1.0f - 0.2f * 0.2f, 1e-6f);
    EXPECT_EQ(sound.clip, road.groundSound);
    EXPECT_TRUE(sound.isPlaying());

    // Standing still it plays on, silent.
    rig.body->SetVelocity(Vector3(0.0f));
    wheel.totalSlip = 0.5625f;
    Step();
    EXPECT_TRUE(sound.isPlaying());
    EXPECT_EQ(sound.volume, 0.0f);
    EXPECT_EQ(sound.pitch, 1.0f);
}

TEST_F(WheelPart, TheGroundFollowsThePhysicsMaterialWithTheLaterEntryWinning) {
    std::shared_ptr<VELK_GroundMaterials> grounds = Grounds();
    const auto grass = Material("Grass");
    grounds->frictions.emplace_back().groundMaterial = grass;
    grounds->frictions.emplace_back().groundMaterial = grass;
    SceneObject* ground = testing_support::PhysicsScene::Ground({200.0f, 1.0f, 200.0f});
    auto* box = ground->GetComponent<engine::BoxCollider>();
    box->sharedMaterial = grass;
    Rig rig = MakeRig();
    Step(2);
    EXPECT_EQ(rig.wheels[0]->groundIndex, 2);

    // A surface the table does not name: the first ground while the terrains are unknown...
    box->sharedMaterial = Material("Ice");
    Step();
    EXPECT_EQ(rig.wheels[0]->groundIndex, 0);
    // ...and the last one once they are collected.
    box->sharedMaterial = grass;
    Step();
    VELK_SceneManager::Instance()->terrainsInitialized = true;
    box->sharedMaterial = Material("Ice");
    Step(3);
    EXPECT_EQ(rig.wheels[0]->groundIndex, 2);
}

class WheelOnTerrain : public WheelPart {
protected:
    static constexpr int kCells = 4;
    static constexpr int kLayers = 4;

    // A flat 100 m tile at corner (x, 0, z) painted all over with the given layer weights.
    static SceneObject* Tile(float x, float z, const std::shared_ptr<engine::PhysicsMaterial>& m,
                             std::array<float, kLayers> weights) {
        auto data = std::make_shared<engine::TerrainData>();
        data->size = Vector3(100.0f, 10.0f, 100.0f);
        data->SetHeights(2, 2, {0.0f, 0.0f, 0.0f, 0.0f});
        std::vector<float> alpha;
        for (int cell = 0; cell < kCells * kCells; ++cell)
            alpha.insert(alpha.end(), weights.begin(), weights.end());
        data->SetAlphamaps(kCells, kCells, kLayers, alpha);
        SceneObject* tile = SceneObject::Create("Tile");
        tile->transform().SetPosition(Vector3(x, 0.0f, z));
        tile->AddComponent<engine::Terrain>()->terrainData = data;
        auto* collider = tile->AddComponent<engine::TerrainCollider>();
        collider->SetTerrainData(data);
        collider->sharedMaterial = m;
        return tile;
    }
};

TEST_F(WheelOnTerrain, PaintedLayersPickTheGroundOfTheTileUnderTheWheel) {
    std::shared_ptr<VELK_GroundMaterials> grounds = Grounds();
    grounds->frictions.emplace_back().groundMaterial = Material("Grass");
    grounds->frictions.emplace_back().groundMaterial = Material("Gravel");
    const auto dirt = Material("Dirt");
    VELK_GroundMaterials::TerrainFrictions& terrain = grounds->terrainFrictions.emplace_back();
    terrain.groundMaterial = dirt;
    terrain.splatmapIndexes = {{0}, {2}, {1}, {2}};

    // Two tiles of one material; the car stands in the middle of the second.
    Tile(-150.0f, -50.0f, dirt, {0.0f, 1.0f, 0.0f, 0.0f});
    Tile(-50.0f, -50.0f, dirt, {0.0f, 0.5f, 0.0f, 0.5f});
    Rig rig = MakeRig();
    VELK_SceneManager* manager = VELK_SceneManager::Instance();
    Step(3);
    ASSERT_TRUE(manager->terrainsInitialized);
    ASSERT_EQ(manager->terrains.size(), 2u);
    // Layers 1 and 3 painted: the last one counts, and layer 3 means gravel.
    EXPECT_EQ(rig.wheels[0]->groundIndex, 2);

    // An unpainted spot, then a layer the mapping lacks, then one mapped outside the table:
    // each leaves the ground as it was.
    VELK_SceneManager::Terrains& record = manager->terrains[1];
    std::fill(record.mSplatmapData.values.begin(), record.mSplatmapData.values.end(), 0.0f);
    Step();
    EXPECT_EQ(rig.wheels[0]->groundIndex, 2);
    terrain.splatmapIndexes.resize(2);
    for (std::size_t i = 3; i < record.mSplatmapData.values.size(); i += kLayers)
        record.mSplatmapData.values[i] = 1.0f;
    Step();
    EXPECT_EQ(rig.wheels[0]->groundIndex, 2);
    terrain.splatmapIndexes = {{0}, {1}, {1}, {9}};
    Step();
    EXPECT_EQ(rig.wheels[0]->groundIndex, 2);

    terrain.splatmapIndexes = {{0}, {1}, {1}, {1}};
    Step();
    EXPECT_EQ(rig.wheels[0]->groundIndex, 1);
}

TEST_F(WheelPart, TheWheelOwnsTheColliderFriction) {
    std::shared_ptr<VELK_GroundMaterials> grounds = Grounds();
    grounds->frictions[0].forwardStiffness = 0.8f;
    testing_support::PhysicsScene::Ground({200.0f, 1.0f, 200.0f});
    Rig rig = MakeRig();
    Step();
    const engine::WheelFrictionCurve own = rig.wheels[0]->forwardFrictionCurve;

    // Written straight into the collider after the start: gone at the next step.
    rig.Collider(0).forwardFriction = {0.9f, 2.0f, 1.5f, 1.5f, 3.0f};
    Step();
    EXPECT_EQ(rig.Collider(0).forwardFriction.extremumValue, own.extremumValue);
    EXPECT_FLOAT_EQ(rig.Collider(0).forwardFriction.stiffness, 0.8f);

    // Given to the wheel, it stays; the stiffness is always the ground's.
    rig.wheels[0]->SetFrictionCurvesForward(0.5f, 1.2f, 0.9f, 0.8f);
    rig.wheels[0]->SetFrictionCurvesSideways(0.3f, 1.1f, 0.6f, 0.7f);
    Step(3);
    const engine::WheelFrictionCurve& forward = rig.Collider(0).forwardFriction;
    EXPECT_EQ(forward.extremumSlip, 0.5f);
    EXPECT_EQ(forward.extremumValue, 1.2f);
    EXPECT_EQ(forward.asymptoteSlip, 0.9f);
    EXPECT_EQ(forward.asymptoteValue, 0.8f);
    EXPECT_FLOAT_EQ(forward.stiffness, 0.8f);
    EXPECT_EQ(rig.Collider(0).sidewaysFriction.extremumValue, 1.1f);
    EXPECT_EQ(rig.wheels[0]->sidewaysFrictionCurve_Def.asymptoteValue, 0.7f);
}

TEST_F(WheelPart, DriftModeTradesGripForTheSlide) {
    testing_support::PhysicsScene::Ground({400.0f, 1.0f, 400.0f});
    Rig rig = MakeRig();
    Step();
    for (VELK_WheelCollider* wheel : rig.wheels) {
        wheel->driftMode = true;
        wheel->SetFrictionCurvesForward(0.4f, 1.0f, 0.8f, 0.5f);
        wheel->SetFrictionCurvesSideways(0.3f, 1.0f, 0.5f, 0.75f);
    }
    // Sliding sideways while driving on.
    rig.body->SetVelocity(Vector3(3.0f, 0.0f, 10.0f));
    const float lateral =
        rig.wheels[0]->transform().InverseTransformDirection(rig.body->velocity()).x;
    Step();
    for (int i : {0, 2}) {
        SCOPED_TRACE(i);
        const VELK_WheelCollider& wheel = *rig.wheels[i];
        const float slip = wheel.wheelHit.forwardSlip;
        const float drift =
            0.1f * lateral * lateral / 50.0f + (slip > 0.0f ? std::abs(slip) * 0.5f : 0.0f);
        EXPECT_NEAR(wheel.sqrVel, drift, 1e-5f);
        const engine::WheelFrictionCurve& forward = rig.Collider(i).forwardFriction;
        const engine::WheelFrictionCurve& sideways = rig.Collider(i).sidewaysFriction;
        if (i == 2) {
            // The rear lets go at the peak and pushes on past it, within 0.75 .. 1.25.
            EXPECT_NEAR(forward.extremumValue, engine::Clamp(1.0f - drift, 0.75f, 1.25f), 1e-5f);
            EXPECT_NEAR(forward.asymptoteValue, 0.75f, 1e-5f);
        } else {
            EXPECT_NEAR(forward.extremumValue, engine::Clamp(1.0f - 2.0f * drift, 0.375f, 1.25f),
                        1e-5f);
            EXPECT_NEAR(forward.asymptoteValue, engine::Clamp(0.5f - 2.0f * drift, 0.375f, 1.25f),
                        1e-5f);
        }
        EXPECT_NEAR(sideways.extremumValue, engine::Clamp(1.0f - drift, 0.45f, 1.0f), 1e-5f);
        EXPECT_NEAR(sideways.asymptoteValue, engine::Clamp(0.75f - drift, 0.45f, 1.0f), 1e-5f);
        EXPECT_EQ(wheel.sidewaysFrictionCurve_Def.extremumValue, 1.0f) << "the base stays";
    }
}

TEST_F(WheelPart, TheModelFollowsTheColliderWithSpinSteerOffsetCamberAndCaster) {
    testing_support::PhysicsScene::Ground({400.0f, 1.0f, 400.0f});
    Rig rig = MakeRig();
    Step();
    rig.body->SetVelocity(Vector3(0.0f, 0.0f, 8.0f));
    for (int i : {0, 1}) {
        rig.wheels[i]->offset = 0.05f;
        rig.wheels[i]->camber = 3.0f;
        rig.wheels[i]->caster = 2.0f;
        rig.wheels[i]->ApplySteering(10.0f);
    }
    Step(5);
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        VELK_WheelCollider& wheel = *rig.wheels[i];
        const float spin = wheel.wheelRotation;
        Step();
        EXPECT_NEAR(wheel.wheelRotation,
                    engine::Repeat(spin + rig.Collider(i).rpm() * 6.0f * kStep, 360.0f), 1e-3f);

        const bool left = i == 0;
        const engine::Transform& self = wheel.transform();
        Vector3 pose;
        engine::Quaternion unused;
        rig.Collider(i).GetWorldPose(pose, unused);
        const engine::Quaternion expected =
            engine::AngleAxis(left ? -2.0f : 2.0f, self.Right()) *
            engine::AngleAxis(left ? -3.0f : 3.0f, self.Forward()) * self.Rotation() *
            engine::AngleAxis(rig.Collider(i).steerAngle, Vector3(0.0f, 1.0f, 0.0f)) *
            engine::AngleAxis(wheel.wheelRotation, Vector3(1.0f, 0.0f, 0.0f));
        const engine::Transform& model = *wheel.wheelModel;
        const Vector3 moved = model.Position() - pose;
        EXPECT_NEAR(glm::dot(moved, self.Right()), left ? 0.05f : -0.05f, 1e-4f);
        EXPECT_NEAR(glm::length(moved), 0.05f, 1e-4f);
        EXPECT_LT(engine::QuaternionAngle(model.Rotation(), expected), 1e-2f);
    }

    // A wheel whose collider is off is hidden.
    rig.Collider(3).SetEnabled(false);
    Step();
    EXPECT_FALSE(rig.wheels[3]->wheelModel->object().ActiveSelf());
    rig.Collider(3).SetEnabled(true);
    Step();
    EXPECT_TRUE(rig.wheels[3]->wheelModel->object().ActiveSelf());
}

TEST_F(WheelPart, SteeringTurnsTheInsideWheelFurther) {
    Rig rig = MakeRig();
    VELK_WheelCollider& left = *rig.wheels[0];
    VELK_WheelCollider& right = *rig.wheels[1];
    const struct {
        float steering, left, right;
    } cases[] = {{10.0f, 9.2107f, 11.5299f}, {-10.0f, -11.5299f, -9.2107f}, {0.0f, 0.0f, 0.0f}};
    for (const auto& c : cases) {
        left.ApplySteering(c.steering);
        right.ApplySteering(c.steering);
        EXPECT_NEAR(rig.Collider(0).steerAngle, c.left, 1e-3f);
        EXPECT_NEAR(rig.Collider(1).steerAngle, c.right, 1e-3f);
    }
    rig.Collider(0).SetEnabled(false);
    left.ApplySteering(10.0f);
    EXPECT_EQ(rig.Collider(0).steerAngle, 0.0f);
}

TEST_F(WheelPart, SkidMarkChainsSurviveTheSwitchOffAndEndOnReload) {
    testing_support::PhysicsScene::Ground({200.0f, 1.0f, 200.0f});
    Rig rig = MakeRig();
    VELK_WheelCollider& wheel = *rig.wheels[0];
    Step();
    wheel.drawSkid = false;
    wheel.lastSkidmark = 7;
    Step();
    EXPECT_EQ(wheel.lastSkidmark, 7);

    wheel.totalSlip = 0.4f;
    wheel.motorTorque = 50.0f;
    wheel.oldForce = 3000.0f;
    wheel.SetEnabled(false);
    EXPECT_EQ(wheel.lastSkidmark, -1);
    EXPECT_EQ(wheel.totalSlip, 0.0f);
    EXPECT_EQ(wheel.motorTorque, 0.0f);
    EXPECT_EQ(wheel.oldForce, 0.0f);
    wheel.lastSkidmark = 3;
    wheel.SetEnabled(true);
    EXPECT_EQ(wheel.lastSkidmark, -1);
}

}  // namespace
