#include "vehicle-framework/addons/VELK_Particles.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/physics/Contact.h"
#include "engine/physics/WheelCollider.h"
#include "tests/support/ReferenceCarFixture.h"
#include "vehicle-framework/core/VELK_GroundMaterials.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

namespace {

using engine::Vector3;

class CarParticles : public testing_support::ReferenceCarFixture {
protected:
    void SetUp() override {
        ReferenceCarFixture::SetUp();
        wall = engine::SceneObject::Create("Wall");
        // Two more grounds than the road, each with its own effect.
        grounds = VELK_GroundMaterials::Instance();
        for (int i = 0; i < 2; ++i) grounds->frictions.push_back(grounds->frictions.front());
        car = SpawnReferenceCar();
        Step();
        particles = car.car->Particles();
        ASSERT_NE(particles, nullptr);
    }
    void TearDown() override {
        grounds->frictions.resize(1);
        ReferenceCarFixture::TearDown();
    }
    engine::Contact Touch(float speed, int points = 1) const {
        engine::Contact contact;
        contact.otherObject = wall;
        contact.relativeVelocity = Vector3(0.0f, 0.0f, -speed);
        contact.impulse = Vector3(0.0f, 0.0f, 2500.0f);
        for (int k = 0; k < points; ++k)
            contact.contacts.push_back({Vector3(0.2f * k, 0.5f, 2.3f), Vector3(0, 0, -1)});
        return contact;
    }
    int Playing(const std::vector<engine::Ref<engine::ParticleSystem>>& list) const {
        int playing = 0;
        for (const auto& p : list) playing += p->isPlaying() ? 1 : 0;
        return playing;
    }
    static void SetEmissionOn(engine::ParticleSystem& system) { system.emission.enabled = true; }
    static int Emitting(const std::vector<engine::Ref<engine::ParticleSystem>>& list) {
        int emitting = 0;
        for (const auto& p : list) emitting += p->emission.enabled ? 1 : 0;
        return emitting;
    }

    engine::SceneObject* wall = nullptr;
    std::shared_ptr<VELK_GroundMaterials> grounds;
    testing_support::ReferenceCar car;
    VELK_Particles* particles = nullptr;
};

TEST_F(CarParticles, MakesEveryEffectWithItsEmissionOff) {
    EXPECT_EQ(particles->contactSparkeList.size(), 5u);
    EXPECT_EQ(particles->scratchSparkeList.size(), 5u);
    ASSERT_EQ(particles->wheelSparkleList.size(), 4u);
    EXPECT_EQ(&particles->wheelSparkleList[2]->transform().Parent()->object(),
              &car.wheels[2]->object());
    ASSERT_EQ(particles->wheelParticles.size(), 4u);
    for (const auto& record : particles->wheelParticles) {
        EXPECT_EQ(record.allWheelParticles.size(), 3u);
        EXPECT_EQ(Emitting(record.allWheelParticles), 0);
    }
    EXPECT_EQ(Emitting(particles->contactSparkeList), 0);
    EXPECT_EQ(Emitting(particles->wheelSparkleList), 0);
}

TEST_F(CarParticles, AContactSparksFromFiveAndThePoolHoldsFive) {
    particles->OnCollision(Touch(4.99f));
    EXPECT_EQ(Playing(particles->contactSparkeList), 0);
    particles->OnCollision(Touch(5.0f));
    ASSERT_EQ(Playing(particles->contactSparkeList), 1);
    const engine::ParticleSystem& first = *particles->contactSparkeList[0];
    EXPECT_EQ(first.transform().Position(), Vector3(0.0f, 0.5f, 2.3f));
    EXPECT_FLOAT_EQ(first.emission.rateOverTimeMultiplier, 5.0f);
    for (int i = 0; i < 5; ++i) particles->OnCollision(Touch(8.0f));
    EXPECT_EQ(Playing(particles->contactSparkeList), 5) << "the sixth finds no idle spark";
    // Once they have burnt out they serve again.
    StepFor(1.0f);
    EXPECT_EQ(Playing(particles->contactSparkeList), 0);
    particles->OnCollision(Touch(8.0f));
    EXPECT_EQ(Playing(particles->contactSparkeList), 1);
}

TEST_F(CarParticles, ScratchesFollowALastingContactUntilItSlowsOrEnds) {
    particles->OnCollisionStay(Touch(6.0f, 3));
    EXPECT_EQ(Playing(particles->scratchSparkeList), 3);
    EXPECT_EQ(Emitting(particles->scratchSparkeList), 3);
    EXPECT_FLOAT_EQ(particles->scratchSparkeList[1]->emission.rateOverTimeMultiplier, 6.0f);

    particles->OnCollisionStay(Touch(1.0f, 3));
    EXPECT_EQ(Emitting(particles->scratchSparkeList), 0);
    EXPECT_EQ(Playing(particles->scratchSparkeList), 3) << "slowing only stops the emission";

    particles->OnCollisionExit(engine::Contact{});
    EXPECT_EQ(Playing(particles->scratchSparkeList), 0);

    wall->SetLayer(5);
    particles->collisionFilter = ~(1u << 5);
    particles->OnCollisionStay(Touch(6.0f, 3));
    EXPECT_EQ(Playing(particles->scratchSparkeList), 0);
}

TEST_F(CarParticles, OnlyTheGroundUnderASkiddingWheelEmits) {
    VELK_Particles::WheelParticles& record = particles->wheelParticles[0];
    record.EnableParticleByIndex(2);
    EXPECT_TRUE(record.allWheelParticles[2]->emission.enabled);
    EXPECT_EQ(Emitting(record.allWheelParticles), 1);
    record.DisableParticles();
    EXPECT_EQ(Emitting(record.allWheelParticles), 0);

    // Locked wheels at speed skid on the road (ground 0).
    car.body->SetVelocity(car.car->transform().Forward() * 20.0f);
    car.SetInputs(0.0f, 1.0f, 0.0f, 1.0f);
    bool sawSkid = false;
    for (int i = 0; i < 50; ++i) {
        Step();
        for (std::size_t w = 0; w < 4; ++w) {
            const auto& effects = particles->wheelParticles[w].allWheelParticles;
            EXPECT_LE(Emitting(effects), 1);
            if (car.wheels[w]->isSkidding) {
                sawSkid = true;
                EXPECT_TRUE(effects[0]->emission.enabled);
            }
        }
    }
    EXPECT_TRUE(sawSkid);
}

TEST_F(CarParticles, RimsSparkOnlyOnAFlatTyreTurningFastOnAWheelStillOn) {
    car.wheels[0]->Deflate();
    car.wheels[1]->Deflate();
    Step(5);
    EXPECT_FALSE(particles->wheelSparkleList[0]->emission.enabled) << "parked";

    car.body->SetVelocity(car.car->transform().Forward() * 12.0f);
    Step(10);
    ASSERT_GE(std::abs(car.wheels[0]->WheelCollider()->rpm()), 250.0f);
    EXPECT_TRUE(particles->wheelSparkleList[0]->emission.enabled);
    EXPECT_FALSE(particles->wheelSparkleList[2]->emission.enabled) << "its tyre holds";

    // A wheel torn off shows neither rim sparks nor ground effects.
    car.wheels[1]->WheelCollider()->SetEnabled(false);
    particles->wheelParticles[1].EnableParticleByIndex(0);
    Step();
    EXPECT_FALSE(particles->wheelSparkleList[1]->emission.enabled);
    EXPECT_EQ(Emitting(particles->wheelParticles[1].allWheelParticles), 0);
}

TEST_F(CarParticles, SwitchedOffItLeavesNoEffectBurning) {
    // Skidding, scraping and on a flat tyre when the level of detail switches the part off: its
    // frame and contact hooks no longer put those effects out.
    particles->wheelParticles[0].EnableParticleByIndex(0);
    particles->OnCollisionStay(Touch(6.0f, 2));
    SetEmissionOn(*particles->wheelSparkleList[1]);
    ASSERT_EQ(Playing(particles->scratchSparkeList), 2);

    particles->SetEnabled(false);
    for (const auto& record : particles->wheelParticles)
        EXPECT_EQ(Emitting(record.allWheelParticles), 0);
    EXPECT_EQ(Emitting(particles->wheelSparkleList), 0);
    EXPECT_EQ(Playing(particles->scratchSparkeList), 0);

    // Back on, the frame hook drives them again.
    particles->SetEnabled(true);
    car.body->SetVelocity(car.car->transform().Forward() * 20.0f);
    car.SetInputs(0.0f, 1.0f, 0.0f, 1.0f);
    bool smoked = false;
    for (int i = 0; i < 50 && !smoked; ++i) {
        Step();
        for (const auto& record : particles->wheelParticles)
            smoked = smoked || Emitting(record.allWheelParticles) > 0;
    }
    EXPECT_TRUE(smoked);
}

}  // namespace
