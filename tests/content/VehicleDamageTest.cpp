#include "content/VehicleDamage.h"

#include <gtest/gtest.h>

#include <string>

#include "content/Catalogue.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/math/Conventions.h"
#include "engine/physics/Contact.h"
#include "tests/support/ReferenceCarFixture.h"
#include "vehicle-framework/addons/VELK_Damage.h"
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
