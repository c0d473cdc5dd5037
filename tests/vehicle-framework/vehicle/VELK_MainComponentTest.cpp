#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "tests/support/VehicleFixture.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Engine.h"
#include "vehicle-framework/vehicle/VELK_Nos.h"
#include "vehicle-framework/vehicle/VELK_OtherAddons.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

namespace {

using engine::SceneObject;

class PartLookups : public testing_support::VehicleFixture {
protected:
    // A part made away from any vehicle (it disables itself there) and then moved under
    // `parent`, so only the lookups can find it.
    template <class T>
    T* MoveInLater(SceneObject& parent, const char* name) {
        SceneObject* loose = SceneObject::Create(name);
        T* part = loose->AddComponent<T>();
        loose->transform().SetParent(&parent.transform(), false);
        return part;
    }
};

// An absent part is remembered as absent, and found once the hierarchy changes.
TEST_F(PartLookups, AnAbsentPartIsFoundOnceTheHierarchyChanges) {
    VELK_OtherAddons* holder = nullptr;
    VELK_CarController* car = MakeVehicle("Car", [&](SceneObject& root) {
        holder = Child(root, "Addons")->AddComponent<VELK_OtherAddons>();
    });
    for (int read = 0; read < 2; ++read) {
        EXPECT_EQ(car->Engine(), nullptr);
        EXPECT_EQ(holder->Nos(), nullptr);
        EXPECT_TRUE(car->AllWheelColliders().empty());
    }
    Tick();

    VELK_Engine* engine = MoveInLater<VELK_Engine>(car->object(), "Engine");
    EXPECT_EQ(car->Engine(), engine);
    VELK_Nos* nos = MoveInLater<VELK_Nos>(holder->object(), "Nos");
    EXPECT_EQ(holder->Nos(), nos);
    SceneObject* wheel = Child(car->object(), "Wheel");
    wheel->AddComponent<VELK_WheelCollider>();
    ASSERT_EQ(car->AllWheelColliders().size(), 1u);
    EXPECT_EQ(car->AllWheelColliders()[0]->object().Name(), "Wheel");

    // Gone again: the lookup reads none, and a new one is found in its place.
    engine::Destroy(engine);
    Tick();
    EXPECT_EQ(car->Engine(), nullptr);
    VELK_Engine* replacement = MoveInLater<VELK_Engine>(car->object(), "Engine2");
    EXPECT_EQ(car->Engine(), replacement);
}

}  // namespace
