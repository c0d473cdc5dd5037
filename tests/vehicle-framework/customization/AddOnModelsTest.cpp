// Spoilers, sirens, decals and neon: which authored model or material shows, and what the loadout
// keeps of it.
#include <gtest/gtest.h>

#include "engine/render/DecalProjector.h"
#include "engine/store/Preferences.h"
#include "tests/vehicle-framework/customization/CustomizedCarFixture.h"
#include "vehicle-framework/customization/VELK_Customizer.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_Decal.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_DecalManager.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_Neon.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_NeonManager.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_Siren.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_SirenManager.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_Spoiler.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_SpoilerManager.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_WheelManager.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

namespace {

using customization_test::CustomizedCar;
using engine::Preferences;

class AddOnModels : public customization_test::CustomizedCarFixture {
protected:
    // The stored loadout has to be in the preferences before the car is spawned, because the car
    // takes its parts from it while it starts up. Without an argument nothing is written and the
    // car begins with what it was authored with.
    CustomizedCar Car(const std::string& stored = "") {
        if (!stored.empty()) Preferences::SetString(kKey, stored);
        CustomizedCar car = SpawnCustomized();
        Settle();
        return car;
    }
    static bool Shown(const engine::Component* part) { return part->object().ActiveSelf(); }
    // Reads the material from the projector itself, so a test sees what is displayed and not just
    // the index the manager keeps.
    std::shared_ptr<engine::Material> Projected(const engine::Ref<VELK_VehicleUpgrade_Decal>& d) {
        return d->DecalRenderer()->material;
    }
};

TEST_F(AddOnModels, SpoilerAndSirenSelectionAndNone) {
    const CustomizedCar car = Car();
    car.spoilers->Upgrade(1);
    car.sirens->Upgrade(0);
    EXPECT_TRUE(Shown(car.spoilers->spoilers[1].Get()));
    EXPECT_FALSE(Shown(car.spoilers->spoilers[0].Get()));
    EXPECT_TRUE(Shown(car.sirens->sirens[0].Get()));
    // Snapshot taken after both selections. The checks below compare the whole text with it to
    // tell whether a later call wrote anything new.
    const std::string stored = Preferences::GetString(kKey);

    // None on the spoilers hides them and stores nothing; on the sirens it is stored.
    car.spoilers->Upgrade(-1);
    EXPECT_FALSE(Shown(car.spoilers->spoilers[1].Get()));
    // Hiding the spoiler leaves the loadout at 1, so what is shown and what is stored differ from
    // here on.
    EXPECT_EQ(car.customizer->GetLoadout().spoiler, 1);
    EXPECT_EQ(Preferences::GetString(kKey), stored);
    car.sirens->Upgrade(-1);
    EXPECT_FALSE(Shown(car.sirens->sirens[0].Get()));
    EXPECT_EQ(car.customizer->GetLoadout().siren, -1);
    EXPECT_NE(Preferences::GetString(kKey), stored);
}

TEST_F(AddOnModels, ShowAllAndHideAllLeaveTheIndexes) {
    const CustomizedCar car = Car(R"({"spoiler": 0, "neonIndex": 1})");
    // Changes visibility only. The indexes are checked at the end, after both calls, because they
    // still have to name the selected parts.
    car.customizer->ShowAll();
    for (const auto& spoiler : car.spoilers->spoilers) EXPECT_TRUE(Shown(spoiler.Get()));
    for (const auto& siren : car.sirens->sirens) EXPECT_TRUE(Shown(siren.Get()));
    EXPECT_TRUE(Shown(car.decals->decalLeft.Get()));
    EXPECT_TRUE(Shown(car.neon->Neon()));
    car.customizer->HideAll();
    EXPECT_FALSE(Shown(car.spoilers->spoilers[0].Get()));
    EXPECT_FALSE(Shown(car.neon->Neon()));
    EXPECT_EQ(car.spoilers->spoilerIndex, 0);
    // The loadout names no siren, so the index is -1 and stays there even though every siren was
    // shown in between.
    EXPECT_EQ(car.sirens->sirenIndex, -1);
    EXPECT_EQ(car.neon->index, 1);
}

TEST_F(AddOnModels, DecalsByLocationAndIndex) {
    // Locations left out of the stored text count as none, so the back and left decals stay
    // hidden.
    const CustomizedCar car = Car(R"({"decalIndexFront": 0, "decalIndexRight": 2})");
    EXPECT_TRUE(Shown(car.decals->decalFront.Get()));
    EXPECT_TRUE(Shown(car.decals->decalRight.Get()));
    EXPECT_FALSE(Shown(car.decals->decalBack.Get()));
    EXPECT_FALSE(Shown(car.decals->decalLeft.Get()));
    EXPECT_EQ(Projected(car.decals->decalRight), car.decals->decals[2]);

    // Locations are passed as numbers: in these tests 0 is the front, 1 the back and 2 the left.
    // The index to store is not passed; it follows from the position of the material in the
    // manager's list.
    car.decals->Upgrade(2, car.decals->decals[2]);
    EXPECT_TRUE(Shown(car.decals->decalLeft.Get()));
    EXPECT_EQ(Projected(car.decals->decalLeft), car.decals->decals[2]);
    EXPECT_EQ(car.customizer->GetLoadout().decalIndexLeft, 2);

    // An unknown location changes no decal but still stores the loadout.
    Preferences::DeleteKey(kKey);
    car.decals->Upgrade(7, car.decals->decals[1]);
    // The key was deleted just before the call, so finding it again proves that this call saved.
    EXPECT_TRUE(Preferences::HasKey(kKey));
    EXPECT_EQ(car.customizer->GetLoadout().decalIndexLeft, 2);

    // A material not in the list shows but is stored as none.
    auto foreign = std::make_shared<engine::Material>("Foreign");
    car.decals->Upgrade(1, foreign);
    EXPECT_EQ(Projected(car.decals->decalBack), foreign);
    EXPECT_EQ(car.customizer->GetLoadout().decalIndexBack, -1);
}

TEST_F(AddOnModels, AfterDeleteANewDecalIsStoredAloneInTheFreshLoadout) {
    const CustomizedCar car = Car(R"({"decalIndexBack": 1, "decalIndexLeft": 0})");
    // An upgrade saves the whole loadout, not just its own entry. If deleting cleared only the
    // preferences, the old back and left indexes would be written out again with the new front
    // one.
    car.customizer->Delete();
    car.decals->Upgrade(0, car.decals->decals[1]);
    // Parses the saved text and not the customizer's loadout in memory, so the check covers what a
    // later start would read.
    const auto stored = engine::FromJson<VELK_CustomizationLoadout>(Preferences::GetString(kKey));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored.Value().decalIndexFront, 1);
    EXPECT_EQ(stored.Value().decalIndexBack, -1);
    EXPECT_EQ(stored.Value().decalIndexLeft, -1);
    EXPECT_EQ(stored.Value().decalIndexRight, -1);
}

TEST_F(AddOnModels, NeonByMaterialAndNone) {
    const CustomizedCar car = Car(R"({"neonIndex": 2})");
    VELK_VehicleUpgrade_Neon* neon = car.neon->Neon();
    EXPECT_TRUE(Shown(neon));
    EXPECT_EQ(neon->NeonRenderer()->material, car.neon->neons[2]);
    car.neon->Upgrade(car.neon->neons[0]);
    // Only the material was passed; index 0 is found from its place in the list.
    EXPECT_EQ(car.customizer->GetLoadout().neonIndex, 0);
    car.neon->Restore();
    // Restoring leads to none, and not back to index 2 with which the car was loaded.
    EXPECT_EQ(car.neon->index, -1);
    EXPECT_FALSE(Shown(neon));
}

TEST_F(AddOnModels, ANeonManagerWithoutNeonMakesOne) {
    // The vehicle gets the manager on a child object but no neon below it, so the first request
    // has to create one.
    VELK_CarController* vehicle = MakeVehicle("Bare", [](engine::SceneObject& root) {
        Child(root, "Neons")->AddComponent<VELK_VehicleUpgrade_NeonManager>();
    });
    auto* manager = vehicle->GetComponentInChildren<VELK_VehicleUpgrade_NeonManager>();
    VELK_VehicleUpgrade_Neon* neon = manager->Neon();
    ASSERT_TRUE(neon);
    EXPECT_EQ(neon->object().Name(), "Neon");
    EXPECT_EQ(neon->transform().Parent(), &manager->transform());
    // A second request must return the neon made before; creating again would stack another child
    // under the manager on each call.
    EXPECT_EQ(manager->Neon(), neon);
}

TEST_F(AddOnModels, StoredIndexesOutsideTheirListsShowNoneWithAWarning) {
    // Two spoilers, one siren, three decals, three neons and three wheels on the content's car.
    const CustomizedCar car = Car(
        R"({"wheel": 3, "spoiler": 2, "siren": -4, "decalIndexFront": 3, "decalIndexLeft": 1,
            "neonIndex": 99})");
    // Valid indexes run from 0 to the size of the list less one, so wheel 3 of three and spoiler 2
    // of two are each the first value past the end.
    EXPECT_EQ(car.wheels->wheelIndex, -1);
    EXPECT_EQ(car.spoilers->spoilerIndex, -1);
    // The stored -4 is brought to -1, so a single value stands for none afterwards.
    EXPECT_EQ(car.sirens->sirenIndex, -1);
    EXPECT_EQ(car.decals->index_decalFront, -1);
    // The left index is valid and must survive, which shows that each entry is judged by itself
    // and one bad value does not discard the loadout.
    EXPECT_EQ(car.decals->index_decalLeft, 1);
    EXPECT_EQ(car.neon->index, -1);
    for (const auto& spoiler : car.spoilers->spoilers) EXPECT_FALSE(Shown(spoiler.Get()));
    EXPECT_FALSE(Shown(car.decals->decalFront.Get()));
    EXPECT_TRUE(Shown(car.decals->decalLeft.Get()));
    // One warning each for wheel, spoiler, siren, front decal and neon. The back and right decals
    // are absent from the text and add none, so a missing index is not reported as a bad one.
    EXPECT_EQ(log.CountContaining("is outside the"), 5);
    EXPECT_EQ(log.CountContaining("Loadout spoiler index 2 is outside the 2 entries of"), 1);
}

}  // namespace
