#pragma once

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/Contact.h"
#include "tests/support/ReferenceCarFixture.h"
#include "vehicle-framework/addons/VELK_Damage.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

namespace testing_support {

// The reference car settled for a step, its damage part at hand, and a wall to say what hit it.
class DamagedCarFixture : public ReferenceCarFixture {
protected:
    void SetUp() override {
        ReferenceCarFixture::SetUp();
        wall = engine::SceneObject::Create("Wall");
        car = SpawnReferenceCar();
        Step();
        damage = car.car->Damage();
        ASSERT_NE(damage, nullptr);
    }
    // A hit from straight ahead of scaled strength `impulse` at a world point, not yet stepped.
    void HitAt(engine::Vector3 point, float impulse) {
        engine::Contact contact;
        contact.otherObject = wall;
        contact.impulse = engine::Vector3(0.0f, 0.0f, -impulse * 7500.0f);
        contact.contacts.push_back({point, engine::Vector3(0.0f, 0.0f, -1.0f)});
        damage->OnCollision(contact);
    }

    engine::SceneObject* wall = nullptr;
    ReferenceCar car;
    VELK_Damage* damage = nullptr;
};

}  // namespace testing_support
