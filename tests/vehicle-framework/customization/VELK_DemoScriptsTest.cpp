#include <gtest/gtest.h>

#include <memory>

#include "content/ReferenceCar.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/support/ReferenceCarFixture.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/customization/VELK_CarSelectionExample.h"
#include "vehicle-framework/customization/VELK_Demo.h"
#include "vehicle-framework/customization/VELK_DemoVehicles.h"
#include "vehicle-framework/customization/VELK_UI_OverrideVehicleExample.h"
#include "vehicle-framework/ui/VELK_UI_SceneSelector.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Input.h"

namespace {

using engine::LogLevel;
using engine::SceneObject;

class DemoScripts : public testing_support::ReferenceCarFixture {
protected:
    // A demo list of `count` reference cars.
    void DemoVehicles(int count) {
        auto demo = std::make_shared<VELK_DemoVehicles>();
        for (int i = 0; i < count; ++i)
            demo->vehicles.push_back(
                engine::Resources::Load<engine::Template>(content::kReferenceCarPath));
        engine::Resources::Register("VELK_DemoVehicles", demo);
    }
    VELK_CarSelectionExample* Selection() {
        SceneObject* spawn = SceneObject::Create("Spawn");
        spawn->transform().SetPosition({0.0f, 0.5f, 0.0f});
        auto* selection =
            SceneObject::Create("Selection")->AddComponent<VELK_CarSelectionExample>();
        selection->spawnPosition = &spawn->transform();
        Step();
        return selection;
    }
    static int Shown(const VELK_CarSelectionExample& s) {
        int shown = -1, active = 0;
        for (std::size_t i = 0; i < s.spawnedVehicles.size(); ++i)
            if (s.spawnedVehicles[i]->object().ActiveSelf()) {
                shown = static_cast<int>(i);
                ++active;
            }
        return active == 1 ? shown : -1;
    }
};

TEST_F(DemoScripts, SelectionWrapsBothWays) {
    DemoVehicles(4);
    engine::Preferences::SetInt("SelectedVELKVehicle", 3);
    VELK_CarSelectionExample* selection = Selection();
    ASSERT_EQ(selection->spawnedVehicles.size(), 4u);
    EXPECT_EQ(Shown(*selection), 3);
    selection->NextVehicle();
    EXPECT_EQ(Shown(*selection), 0);
    selection->PreviousVehicle();
    EXPECT_EQ(Shown(*selection), 3);

    selection->SelectVehicle();
    EXPECT_EQ(VELK_SceneManager::Instance()->activePlayerVehicle.Get(),
              selection->spawnedVehicles[3].Get());
    EXPECT_EQ(engine::Preferences::GetInt("SelectedVELKVehicle"), 3);
}

TEST_F(DemoScripts, StoredIndexIsKeptWithinTheListAndAnEmptyListDoesNothing) {
    DemoVehicles(2);
    engine::Preferences::SetInt("SelectedVELKVehicle", 7);
    VELK_CarSelectionExample* selection = Selection();
    EXPECT_EQ(Shown(*selection), 1);
    selection->NextVehicle();
    EXPECT_EQ(Shown(*selection), 0);

    DemoVehicles(0);
    VELK_CarSelectionExample* empty = Selection();
    empty->NextVehicle();
    empty->PreviousVehicle();
    empty->SelectVehicle();
    EXPECT_TRUE(empty->spawnedVehicles.empty());
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST_F(DemoScripts, DemoSpawnsAtTheOriginUprightWithNothingToFollow) {
    DemoVehicles(2);
    auto* demo = SceneObject::Create("Demo")->AddComponent<VELK_Demo>();
    demo->SelectVehicle(5);
    demo->Spawn();
    VELK_CarController* spawned = VELK_SceneManager::Instance()->activePlayerVehicle.Get();
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(demo->selectedVehicleIndex, 1);
    EXPECT_EQ(spawned->transform().Position(), engine::Vector3(0.0f));
    const engine::Quaternion r = spawned->transform().Rotation();
    EXPECT_NEAR(r.w, 1.0f, 1e-6f) << "no rotation, not an all-zero one";

    // Spawned again where the player vehicle stands, heading kept, the old one gone.
    spawned->transform().SetPositionAndRotation({10.0f, 0.5f, 0.0f},
                                                engine::Euler({20.0f, 90.0f, 0.0f}));
    demo->Spawn();
    Step();
    VELK_CarController* again = VELK_SceneManager::Instance()->activePlayerVehicle.Get();
    ASSERT_NE(again, spawned);
    EXPECT_EQ(engine::FindObjectsOfType<VELK_CarController>().size(), 1u);
    EXPECT_NEAR(glm::length(again->transform().Rotation()), 1.0f, 1e-5f);
}

TEST_F(DemoScripts, OverridePanelStatus) {
    VELK_SceneManager::Instance();
    auto* panel = SceneObject::Create("Override")->AddComponent<VELK_UI_OverrideVehicleExample>();
    panel->statusText = Child(panel->object(), "Status")->AddComponent<engine::Text>();
    panel->throttle = Child(panel->object(), "Throttle")->AddComponent<engine::Slider>();
    Step();
    EXPECT_EQ(panel->statusText->text, "Status: Disabled");

    testing_support::ReferenceCar car = SpawnReferenceCar();
    Child(car.car->object(), "Inputs")->AddComponent<VELK_Input>();
    Step();
    EXPECT_EQ(panel->statusText->text, "Status: False");
    panel->throttle->SetValue(0.7f);
    panel->EnableOverride();
    Step();
    EXPECT_EQ(panel->statusText->text, "Status: Enabled");
    EXPECT_FLOAT_EQ(panel->newInputs->throttleInput, 0.7f);
    panel->DisableOverride();
    Step();
    EXPECT_EQ(panel->statusText->text, "Status: False");
}

TEST_F(DemoScripts, SceneSelectorNeedsALauncher) {
    auto* selector = SceneObject::Create("Selector")->AddComponent<VELK_UI_SceneSelector>();
    selector->demoScene = VELK_UI_SceneSelector::DemoScene::City;
    selector->OnClick();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "VELK_DemoAIO couldn't be found in the scene."));
    log.Clear();
    selector->demoScene = static_cast<VELK_UI_SceneSelector::DemoScene>(9);
    selector->OnClick();
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0) << "a value above 8 loads nothing";
}

}  // namespace
