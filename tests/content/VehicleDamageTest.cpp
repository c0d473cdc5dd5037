#include "content/VehicleDamage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "content/Catalogue.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Conventions.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Contact.h"
#include "tests/support/ReferenceCarFixture.h"
#include "vehicle-framework/addons/VELK_Damage.h"
#include "vehicle-framework/addons/VELK_DetachablePart.h"
#include "vehicle-framework/addons/VELK_Particles.h"
#include "vehicle-framework/core/VELK_GroundMaterials.h"
#include "vehicle-framework/core/VELK_Settings.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

namespace {

using engine::Vector3;

class CatalogueDamage : public testing_support::ReferenceCarFixture {};

// Every catalogue car is built on the reference car, so each dents and sparks like it.
TEST_F(CatalogueDamage, EveryCarCarriesDamageAndParticles) {
    EXPECT_TRUE(VELK_Settings::Instance()->contactParticles);
    EXPECT_TRUE(VELK_GroundMaterials::Instance()->frictions.front().groundParticles);
    engine::SceneObject* wall = engine::SceneObject::Create("Wall");
    float x = 0.0f;
    for (std::string_view path : content::kCataloguePaths) {
        SCOPED_TRACE(path);
        const auto source = engine::Resources::Load<engine::Template>(path);
        ASSERT_TRUE(source);
        auto* car = engine::Instantiate(*source, Vector3(x, 0.0f, 0.0f), engine::IdentityRotation())
                        ->GetComponent<VELK_CarController>();
        x += 10.0f;
        Step();
        VELK_Damage* damage = car->Damage();
        ASSERT_TRUE(damage && car->Particles());
        ASSERT_FALSE(damage->meshFilters.empty());
        EXPECT_GT(damage->meshFilters.front()->sharedMesh()->vertexCount(), 1000)
            << "fine enough to dent";
        EXPECT_EQ(car->Particles()->contactSparkeList.size(), 5u);

        engine::Contact contact;
        contact.otherObject = wall;
        contact.impulse = Vector3(0.0f, 0.0f, -20000.0f);
        contact.contacts.push_back(
            {car->transform().TransformPoint(Vector3(0.0f, 0.6f, 2.3f)), Vector3(0, 0, -1)});
        damage->OnCollision(contact);
        Step();
        EXPECT_NE(damage->meshFilters.front()->sharedMesh()->vertices(),
                  damage->originalMeshData.front().meshVerts);
    }
}

}  // namespace

namespace {

class ReferenceCarBonnet : public testing_support::ReferenceCarFixture {
protected:
    // Where the bonnet sits in the car's frame.
    static Vector3 Offset(const testing_support::ReferenceCar& car, const engine::Transform& hood) {
        return car.car->transform().InverseTransformPoint(hood.Position());
    }
};

// The bonnet is a detachable part on a locked joint: it holds through a full-throttle start and
// a full stop, a frontal hit loosens it and a second tears it off, and a repair puts it back.
TEST_F(ReferenceCarBonnet, HoldsWhileDrivingComesOffWhenHitAndIsRepaired) {
    testing_support::ReferenceCar car = SpawnReferenceCar();
    Step();
    VELK_Damage* damage = car.car->Damage();
    ASSERT_TRUE(damage);
    ASSERT_EQ(damage->parts.size(), 1u);
    VELK_DetachablePart* bonnet = damage->parts.front().Get();
    ASSERT_TRUE(bonnet && bonnet->enabled()) << "a joint was found";
    EXPECT_EQ(bonnet->partType, VELK_DetachablePart::DetachablePartType::Hood);
    engine::Transform& hood = bonnet->transform();
    const Vector3 rest = Offset(car, hood);

    float worst = 0.0f;
    car.SetInputs(1.0f, 0.0f);
    for (int i = 0; i < 400; ++i) {
        Step();
        worst = std::max(worst, glm::distance(Offset(car, hood), rest));
    }
    EXPECT_GT(car.SpeedKmh(), 80.0f);
    car.SetInputs(0.0f, 1.0f);
    for (int i = 0; i < 300; ++i) {
        Step();
        worst = std::max(worst, glm::distance(Offset(car, hood), rest));
    }
    EXPECT_LT(worst, 0.01f) << "the joint holds it in place on the road";

    engine::SceneObject* wall = engine::SceneObject::Create("Wall");
    auto hit = [&] {
        engine::Contact contact;
        contact.otherObject = wall;
        contact.impulse = Vector3(0.0f, 0.0f, -30000.0f);
        contact.contacts.push_back(
            {car.car->transform().TransformPoint(Vector3(0.0f, 0.9f, 2.3f)), Vector3(0, 0, -1)});
        damage->OnCollision(contact);
        Step();
    };
    while (bonnet->strength > static_cast<float>(bonnet->loosePoint)) hit();
    EXPECT_FALSE(bonnet->broken);
    EXPECT_NE(bonnet->Joint()->angularXMotion, engine::ConfigurableJointMotion::Locked)
        << "loose: it swings on its hinge";
    while (!bonnet->broken) hit();
    EXPECT_EQ(hood.Parent(), nullptr) << "torn off";

    damage->repairNow = true;
    StepFor(0.5f);
    EXPECT_FALSE(bonnet->broken);
    EXPECT_EQ(hood.Parent(), &car.car->transform());
    EXPECT_LT(glm::distance(Offset(car, hood), rest), 0.01f);
    EXPECT_EQ(bonnet->Joint()->angularXMotion, engine::ConfigurableJointMotion::Locked);
}

}  // namespace
