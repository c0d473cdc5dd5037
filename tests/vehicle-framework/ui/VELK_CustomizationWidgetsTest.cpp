/*
 * Runs the customization widgets against a spawned car: colour swatches, the upgrade button, decal
 * location, the tabs and the slider colour picker. Widgets act on the vehicle that the scene
 * manager knows as the player, so tests that need one create the manager before they spawn the
 * car. The test without a player spawns first and registers the car by hand later. Outcomes are
 * read from the loadout, the upgrade manager or the widgets' own fields.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/vehicle-framework/customization/CustomizedCarFixture.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/customization/VELK_CustomizationData.h"
#include "vehicle-framework/customization/VELK_CustomizationLoadout.h"
#include "vehicle-framework/customization/VELK_Customizer.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_UpgradeManager.h"
#include "vehicle-framework/ui/VELK_ColorPickerBySliders.h"
#include "vehicle-framework/ui/VELK_UI_Color.h"
#include "vehicle-framework/ui/VELK_UI_Customizer.h"
#include "vehicle-framework/ui/VELK_UI_Decal.h"
#include "vehicle-framework/ui/VELK_UI_DecalSetLocation.h"
#include "vehicle-framework/ui/VELK_UI_Upgrade.h"

namespace {

using engine::Color;
using engine::SceneObject;

class CustomizationWidgets : public customization_test::CustomizedCarFixture {
protected:
    template <class T>
    T* Widget(const std::string& name) {
        return SceneObject::Create(name)->AddComponent<T>();
    }
};

TEST_F(CustomizationWidgets, SwatchesPaintTheirPresetColour) {
    VELK_SceneManager::Instance();
    customization_test::CustomizedCar car = SpawnCustomized();
    Settle();
    auto* swatch = Widget<VELK_UI_Color>("Swatch");
    // Orange carries an alpha of 1.5, so the comparison also shows that a preset reaches the
    // loadout without being clamped to 1.
    const std::pair<VELK_UI_Color::PickedColor, Color> cases[] = {
        {VELK_UI_Color::PickedColor::Pink, {1.0f, 0.0f, 0.5f, 1.0f}},
        {VELK_UI_Color::PickedColor::Orange, {1.0f, 0.5f, 0.0f, 1.5f}},
    };
    for (const auto& [picked, expected] : cases) {
        swatch->_pickedColor = picked;
        swatch->OnClick();
        EXPECT_EQ(car.customizer->GetLoadout().paint, expected);
    }
    // The value 12 has no preset here and yields (0, 0, 0, 0), which is transparent and not opaque
    // black.
    EXPECT_EQ(VELK_UI_Color::ColorOf(static_cast<VELK_UI_Color::PickedColor>(12)),
              Color(0.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(CustomizationWidgets, UpgradeButtonShowsTheLevelAndStopsAtFive) {
    VELK_SceneManager::Instance();
    customization_test::CustomizedCar car = SpawnCustomized();
    Settle();
    SceneObject* object = SceneObject::Create("Upgrade");
    // Kept inactive while the fields are filled in, so that activation finds the upgrade class and
    // the label. The text reads "0" straight after activation, with no tick between.
    object->SetActive(false);
    auto* button = object->AddComponent<VELK_UI_Upgrade>();
    button->upgradeClass = VELK_UI_Upgrade::UpgradeClass::Brake;
    button->levelText = Child(*object, "Level")->AddComponent<engine::Text>();
    object->SetActive(true);
    EXPECT_EQ(button->levelText->text, "0");
    // Seven clicks overshoot the limit by two: the first five raise the level from 0 to 5, the
    // last two leave it there.
    for (int i = 0; i < 7; ++i) button->OnClick();
    EXPECT_EQ(button->levelText->text, "5");
    EXPECT_EQ(car.upgrades->BrakeLevel(), 5);
}

TEST_F(CustomizationWidgets, DecalLocationReachesHiddenDecalButtonsToo) {
    auto* shown = Widget<VELK_UI_Decal>("Decal");
    SceneObject* hiddenObject = SceneObject::Create("Hidden Decal");
    auto* hidden = hiddenObject->AddComponent<VELK_UI_Decal>();
    // Hidden before the location is sent, so a search that skips inactive objects would leave this
    // button at its old location.
    hiddenObject->SetActive(false);
    auto* location = Widget<VELK_UI_DecalSetLocation>("Right");
    location->SetLocation(3);
    location->Upgrade();
    EXPECT_EQ(shown->location, 3);
    EXPECT_EQ(hidden->location, 3);
}

TEST_F(CustomizationWidgets, WithoutAPlayerVehicleNothingActsAndNoTabIsUsable) {
    customization_test::CustomizedCar car = SpawnCustomized();  // no scene manager knows it
    Settle();
    auto* tabs = Widget<VELK_UI_Customizer>("Tabs");
    tabs->paintsButton = Child(tabs->object(), "Paints")->AddComponent<engine::Button>();
    auto* swatch = Widget<VELK_UI_Color>("Swatch");
    swatch->_pickedColor = VELK_UI_Color::PickedColor::Red;
    const Color before = car.customizer->GetLoadout().paint;
    swatch->OnClick();
    // The tabs' button state is read after a frame, here and again after the registration below.
    Tick();
    EXPECT_EQ(car.customizer->GetLoadout().paint, before);
    EXPECT_FALSE(tabs->paintsButton->interactable);

    // Gives the car the player role it could not get at spawn time; the same tabs object then
    // becomes usable without being rebuilt.
    VELK_SceneManager::Instance()->RegisterPlayer(car.parts.car);
    Tick();
    EXPECT_TRUE(tabs->paintsButton->interactable);
}

TEST_F(CustomizationWidgets, ColourPickerStartsAtTheVehiclesColourAndSendsOnlyMoves) {
    // A picker that started from (0, 0, 0, 0) sent black on its first frame and saved it.
    VELK_SceneManager::Instance();
    customization_test::CustomizedCar car = SpawnCustomized();
    Settle();
    const std::shared_ptr<VELK_CustomizationData> data =
        car.customizer->GetLoadout().customizationData;
    // The three channels differ, so sliders wired to the wrong channel would show up in the checks
    // below.
    data->headlightColor = Color(0.2f, 0.4f, 0.6f, 1.0f);

    SceneObject* object = SceneObject::Create("Picker");
    object->SetActive(false);
    auto* picker = object->AddComponent<VELK_ColorPickerBySliders>();
    picker->colorType = VELK_ColorPickerBySliders::ColorType::Headlights;
    picker->redSlider = Child(*object, "R")->AddComponent<engine::Slider>();
    picker->greenSlider = Child(*object, "G")->AddComponent<engine::Slider>();
    picker->blueSlider = Child(*object, "B")->AddComponent<engine::Slider>();
    object->SetActive(true);
    // Read before any tick, so the sliders must already be filled when the object becomes active.
    EXPECT_FLOAT_EQ(picker->greenSlider->Value(), 0.4f);
    Tick(3);
    EXPECT_EQ(data->headlightColor, Color(0.2f, 0.4f, 0.6f, 1.0f)) << "nothing sent unmoved";

    // Moves red alone from 0.2 to 0.9. Green 0.4 and blue 0.6 must survive, and so must the alpha
    // of 1, for which the picker is given no slider here.
    picker->redSlider->SetValue(0.9f);
    Tick();
    EXPECT_EQ(car.customizer->GetLoadout().customizationData->headlightColor,
              Color(0.9f, 0.4f, 0.6f, 1.0f));
}

}  // namespace
