#include "vehicle-framework/customization/VELK_Customizer.h"

#include <gtest/gtest.h>

#include "engine/store/JsonRecord.h"
#include "engine/store/Preferences.h"
#include "tests/vehicle-framework/customization/CustomizedCarFixture.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_CustomizationManager.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_Paint.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_PaintManager.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_Spoiler.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_SpoilerManager.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

namespace {

using customization_test::CustomizedCar;
using engine::LogLevel;
using engine::Preferences;

std::string Json(const VELK_CustomizationLoadout& loadout) {
    return engine::ToJson(loadout).Value();
}

class Customizer : public customization_test::CustomizedCarFixture {};

TEST_F(Customizer, AnAbsentKeyStartsFromTheDefaultLoadoutAndTheFirstInitializationStoresIt) {
    const CustomizedCar car = SpawnCustomized();
    EXPECT_EQ(Json(car.customizer->GetLoadout()), Json(VELK_CustomizationLoadout{}));
    EXPECT_FALSE(car.customizer->GetLoadout().customizationData->initialized);
    EXPECT_FALSE(Preferences::HasKey(kKey));

    Settle();
    // The tuning record was filled from the car and stored by its setters.
    ASSERT_TRUE(Preferences::HasKey(kKey));
    EXPECT_TRUE(car.customizer->GetLoadout().customizationData->initialized);
    EXPECT_EQ(car.customizer->GetLoadout().spoiler, -1);
    EXPECT_EQ(car.customizer->GetLoadout().engineLevel, 0);
}

TEST_F(Customizer, ASavedLoadoutLoadsEqualNestedRecordAndColoursIncluded) {
    const CustomizedCar car = SpawnCustomized();
    VELK_CustomizationLoadout& loadout = car.customizer->GetLoadout();
    loadout.paint = engine::Color(0.25f, 0.5f, 0.75f, 1.0f);
    loadout.spoiler = 1;
    loadout.siren = 0;
    loadout.wheel = 2;
    loadout.engineLevel = 3;
    loadout.handlingLevel = 1;
    loadout.brakeLevel = 5;
    loadout.speedLevel = 2;
    loadout.decalIndexFront = 0;
    loadout.decalIndexRight = 2;
    loadout.neonIndex = 1;
    *loadout.customizationData = VELK_CustomizationData(
        true, 0.15f, 0.18f, 40000.0f, 42000.0f, 3000.0f, 3100.0f, 0.6f, 0.4f, -2.5f, -1.0f, 0.7f,
        0.2f, false, false, true, true, true, true, true, true, true,
        engine::Color(1.0f, 0.9f, 0.5f, 1.0f), engine::Color(0.2f, 0.2f, 0.9f, 0.5f));
    const std::string saved = Json(loadout);
    car.customizer->Save();

    // Another customizer under the same key: a second car, as after a restart.
    car.customizer->loadout = std::make_shared<VELK_CustomizationLoadout>();
    car.customizer->Load();
    EXPECT_EQ(Json(car.customizer->GetLoadout()), saved);
    EXPECT_EQ(car.customizer->GetLoadout().customizationData->wheelSmokeColor,
              engine::Color(0.2f, 0.2f, 0.9f, 0.5f));
}

TEST_F(Customizer, AStoredTextThatIsNoLoadoutGivesTheDefaultWithAWarning) {
    const char* texts[] = {
        "not json at all",
        "[1, 2, 3]",
        "null",
        R"({"spoiler": "one"})",
        R"({"paint": {"r": 1e999, "g": 0, "b": 0, "a": 1}})",
        R"({"customizationData": {"ABS": 3}})",
        R"({"neonIndex": 1.5})",
    };
    for (const char* text : texts) {
        Preferences::SetString(kKey, text);
        log.Clear();
        // Read at creation: nothing may escape the hook.
        const CustomizedCar car = SpawnCustomized();
        EXPECT_TRUE(car.customizer->enabled()) << text;
        EXPECT_EQ(Json(car.customizer->GetLoadout()), Json(VELK_CustomizationLoadout{})) << text;
        EXPECT_EQ(log.CountContaining("The stored loadout \"TestCar\" could not be read"), 1)
            << text;
        engine::Destroy(&car.parts.car->object());
        Step();
    }
}

TEST_F(Customizer, MissingMembersKeepTheirDefaults) {
    Preferences::SetString(kKey, R"({"spoiler": 1, "customizationData": {"cambersFront": -2}})");
    const CustomizedCar car = SpawnCustomized();
    const VELK_CustomizationLoadout& loadout = car.customizer->GetLoadout();
    EXPECT_EQ(loadout.spoiler, 1);
    EXPECT_EQ(loadout.siren, -1);
    EXPECT_EQ(loadout.paint, VELK_CustomizationLoadout::kNoPaint);
    EXPECT_FLOAT_EQ(loadout.customizationData->cambersFront, -2.0f);
    EXPECT_FLOAT_EQ(loadout.customizationData->suspensionSpringForceFront, 55000.0f);
    // The car is spawned without a scene manager, which it says; the loadout warns of nothing.
    EXPECT_EQ(log.CountLevel(LogLevel::Warning) -
                  log.CountContaining("woke before any VELK_SceneManager exists"),
              0);
}

TEST_F(Customizer, DeleteLeavesNoEntryUnlessARestoringManagerSavesAgain) {
    for (const bool autoSave : {false, true}) {
        const CustomizedCar car = SpawnCustomized(
            [autoSave](engine::SceneObject&, VELK_Customizer& c) { c.autoSave = autoSave; });
        Settle();
        car.customizer->Save();
        ASSERT_TRUE(Preferences::HasKey(kKey));
        car.customizer->Delete();
        // The customization manager's restore goes through its saving setters.
        EXPECT_EQ(Preferences::HasKey(kKey), autoSave);
        EXPECT_EQ(car.customizer->GetLoadout().spoiler, -1);
        engine::Destroy(&car.parts.car->object());
        Step();
        Preferences::DeleteKey(kKey);
    }
}

TEST_F(Customizer, InitializingWhenEnabledRunsAgainOnEveryEnable) {
    Preferences::SetString(kKey, R"({"spoiler": 0})");
    const CustomizedCar car = SpawnCustomized([](engine::SceneObject&, VELK_Customizer& c) {
        c.initializeMethod = VELK_Customizer::InitializeMethod::WhenEnabled;
    });
    engine::SceneObject& spoiler = car.spoilers->spoilers[0]->object();
    EXPECT_TRUE(spoiler.ActiveSelf());
    for (int i = 0; i < 2; ++i) {
        spoiler.SetActive(false);
        car.customizer->SetEnabled(false);
        car.customizer->SetEnabled(true);
        EXPECT_TRUE(spoiler.ActiveSelf()) << i;
    }
}

TEST_F(Customizer, TheLoadoutSharesTheTuningRecordOfTheCustomizationManager) {
    const CustomizedCar car = SpawnCustomized();
    Settle();
    EXPECT_EQ(car.customizer->GetLoadout().customizationData, car.tuning->customizationData);
    car.tuning->SetFrontCambers(-3.0f);
    EXPECT_FLOAT_EQ(car.customizer->GetLoadout().customizationData->cambersFront, -3.0f);
    // A reload gives the customizer a new loadout; the next refresh points it at the record again.
    car.customizer->Load();
    EXPECT_NE(car.customizer->GetLoadout().customizationData, car.tuning->customizationData);
    car.tuning->SetRearCambers(-1.0f);
    EXPECT_EQ(car.customizer->GetLoadout().customizationData, car.tuning->customizationData);
}

TEST_F(Customizer, RegistersAsTheVehiclesCustomizerAndItsManagersAreSwept) {
    const CustomizedCar car = SpawnCustomized();
    EXPECT_EQ(car.parts.car->_customizer.Get(), car.customizer);
    // Eight managers reach the controller's upgrade sweep.
    EXPECT_EQ(car.parts.car->upgradeComponents.size(), 8u);
}

TEST_F(Customizer, AManagerWithoutCustomizerReportsIt) {
    VELK_CarController* car = MakeVehicle("Bare", [](engine::SceneObject& root) {
        Child(root, "Tuning")->AddComponent<VELK_VehicleUpgrade_SpoilerManager>();
    });
    auto* manager = car->GetComponentInChildren<VELK_VehicleUpgrade_SpoilerManager>();
    EXPECT_EQ(manager->Loadout(), nullptr);
    manager->Save();
    EXPECT_EQ(log.Count(LogLevel::Error, "Customizer component couldn't found on the Bare!"), 2);
}

TEST_F(Customizer, TheAuthoringResetsNameTheLoadoutAfterTheVehicleAndGiveThePaintAPainter) {
    VELK_Customizer* customizer = nullptr;
    VELK_VehicleUpgrade_PaintManager* bare = nullptr;
    VELK_VehicleUpgrade_PaintManager* painted = nullptr;
    VELK_VehicleUpgrade_Paint* hidden = nullptr;
    MakeVehicle("Roadster", [&](engine::SceneObject& root) {
        engine::SceneObject* object = Child(root, "Customizer");
        customizer = object->AddComponent<VELK_Customizer>();
        bare = Child(*object, "Bare")->AddComponent<VELK_VehicleUpgrade_PaintManager>();
        painted = Child(*object, "Painted")->AddComponent<VELK_VehicleUpgrade_PaintManager>();
        engine::SceneObject* own = Child(painted->object(), "Own");
        hidden = own->AddComponent<VELK_VehicleUpgrade_Paint>();
        own->SetActive(false);
    });
    customizer->Reset();
    EXPECT_EQ(customizer->saveFileName, "Roadster");

    bare->Reset();
    ASSERT_EQ(bare->paints.size(), 1u);
    engine::Transform& first = bare->paints[0]->transform();
    EXPECT_EQ(first.object().Name(), "Paint_1");
    EXPECT_EQ(first.Parent(), &bare->transform());
    EXPECT_EQ(first.LocalPosition(), engine::Vector3(0.0f));
    // Painters already there are taken, hidden ones too, and none is added.
    painted->Reset();
    ASSERT_EQ(painted->paints.size(), 1u);
    EXPECT_EQ(painted->paints[0].Get(), hidden);
}

}  // namespace
