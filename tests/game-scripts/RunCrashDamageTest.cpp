#include <gtest/gtest.h>

#include "content/Maps.h"
#include "content/Scenes.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game-scripts/run/CarDamage.h"
#include "game-scripts/run/GameManager.h"
#include "tests/support/VehicleFixture.h"
#include "vehicle-framework/addons/VELK_Damage.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

namespace {

class RunCrash : public testing_support::VehicleFixture {
protected:
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        VehicleFixture::SetUp();
        content::RegisterScenes(rt());
    }
};

// Driven into a barrier, the run's car loses health and its body shows the dent.
TEST_F(RunCrash, ACrashDentsThePlayerCar) {
    rt().LoadScene(content::kHighwayDayScene);
    Tick(2, kStep);
    GameManager* run = GameManager::Existing();
    ASSERT_TRUE(run && run->carRigidbody && run->carDamage);
    auto* car = run->carRigidbody->object().GetComponent<VELK_CarController>();
    ASSERT_NE(car, nullptr);
    VELK_Damage* damage = car->Damage();
    ASSERT_TRUE(damage && !damage->meshFilters.empty());

    const engine::Transform& t = car->transform();
    engine::SceneObject* barrier = engine::SceneObject::Create("Barrier");
    barrier->transform().SetPosition(t.Position() + t.Forward() * 8.0f +
                                     engine::Vector3(0.0f, 1.0f, 0.0f));
    barrier->transform().SetRotation(t.Rotation());
    barrier->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(6.0f, 2.0f, 1.0f));
    run->carRigidbody->SetVelocity(t.Forward() * 15.0f);
    Tick(60, kStep);

    EXPECT_LT(run->carDamage->health, 100.0f);
    EXPECT_TRUE(damage->deformed);
    bool dented = false;
    for (std::size_t i = 0; i < damage->meshFilters.size(); ++i)
        dented |= damage->meshFilters[i]->sharedMesh()->vertices() !=
                  damage->originalMeshData[i].meshVerts;
    EXPECT_TRUE(dented);
}

}  // namespace
