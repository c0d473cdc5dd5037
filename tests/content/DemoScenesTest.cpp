#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/AddonsDemo.h"
#include "content/AiDemo.h"
#include "content/ArcadeDemo.h"
#include "content/Assets.h"
#include "content/DemoScenes.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Image.h"
#include "tests/support/EngineTest.h"
#include "vehicle-framework/addons/VELK_FuelTank.h"
#include "vehicle-framework/addons/VELK_TrailerAttacher.h"
#include "vehicle-framework/addons/VELK_TruckTrailer.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/customization/VELK_DemoAIO.h"
#include "vehicle-framework/ui/VELK_UIManager.h"
#include "vehicle-framework/ui/VELK_UI_DashboardButton.h"
#include "vehicle-framework/ui/VELK_UI_SceneSelector.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_OtherAddons.h"

namespace {

using engine::KeyCode;
using engine::LogLevel;
using Scene = VELK_UI_SceneSelector::DemoScene;

class DemoScenes : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        content::RegisterAssets();
        content::RegisterScenes(rt());
        input = std::make_shared<engine::ScriptedInput>();
        engine::Input::AddSource(input);
        rt().LoadScene(content::kDemoMenuSceneName);
        Tick(2);
    }
    // The launcher's own button for the scene.
    static VELK_UI_SceneSelector* ButtonFor(Scene scene) {
        for (auto* selector : engine::FindObjectsOfType<VELK_UI_SceneSelector>(true))
            if (selector->demoScene == scene &&
                selector->object().GetComponentInParent<VELK_DemoAIO>(true))
                return selector;
        return nullptr;
    }
    std::shared_ptr<engine::ScriptedInput> input;
};

TEST_F(DemoScenes, EachLoadsFromTheSelectorAndRunsTenSecondsCleanly) {
    ASSERT_NE(VELK_DemoAIO::Instance(), nullptr);
    const std::pair<Scene, std::string_view> cases[] = {
        {Scene::City, content::kDemoCitySceneName},
        {Scene::CitySelectVehicle, content::kDemoCarSelectionSceneName},
        {Scene::Damage, content::kDemoDamageSceneName},
        {Scene::Blank, content::kArcadeDemoSceneName},
        {Scene::BlankAPI, content::kDemoAPISceneName},
        {Scene::BlankCustomization, content::kDemoCustomizationSceneName},
        {Scene::BlankOverrideInputs, content::kAiDemoSceneName},
        {Scene::Transport, content::kAddonsDemoSceneName},
        {Scene::AIO, content::kDemoMenuSceneName},
    };
    for (const auto& [scene, name] : cases) {
        SCOPED_TRACE(std::string(name));
        log.Clear();
        VELK_UI_SceneSelector* button = ButtonFor(scene);
        ASSERT_NE(button, nullptr);
        button->OnClick();
        Tick(2);
        EXPECT_EQ(rt().ActiveScene().Name(), name);
        EXPECT_FALSE(VELK_DemoAIO::Instance()->loading->ActiveSelf()) << "loaded";
        input->Press(KeyCode::W);
        RunFor(7.0f);
        input->Release(KeyCode::W);
        input->Press(KeyCode::S);
        RunFor(3.0f);
        input->Release(KeyCode::S);
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
        for (const auto& line : log.Lines())
            if (line.level == LogLevel::Error) ADD_FAILURE() << line.text;
    }
}

TEST_F(DemoScenes, CityHasItsPlayerCarDashboardAndCamera) {
    ButtonFor(Scene::City)->OnClick();
    Tick(3);
    VELK_SceneManager* scene = VELK_SceneManager::Existing();
    ASSERT_NE(scene, nullptr);
    VELK_CarController* car = scene->activePlayerVehicle.Get();
    ASSERT_NE(car, nullptr);
    EXPECT_NE(scene->activePlayerCamera.Get(), nullptr);
    EXPECT_EQ(scene->activePlayerCanvas.Get(), VELK_UIManager::Instance());
    input->Press(KeyCode::W);
    RunFor(4.0f);
    EXPECT_GT(car->speed, 15.0f);
    EXPECT_NE(VELK_UIManager::Instance()->speedText->text, "0");
}

TEST_F(DemoScenes, DashboardShowsTheFuelAndItsTrailerButtonLetsTheTrailerGo) {
    ButtonFor(Scene::Transport)->OnClick();
    Tick(3);
    // The add-ons scene has no scene manager of its own: the towing car becomes the player's.
    VELK_TrailerAttacher* attacher = nullptr;
    VELK_OtherAddons* addons = nullptr;
    for (VELK_CarController* car : engine::FindObjectsOfType<VELK_CarController>()) {
        VELK_OtherAddons* holder = car->OtherAddonsManager();
        VELK_TrailerAttacher* hitch = holder ? holder->TrailAttacher() : nullptr;
        if (!hitch || !hitch->attachedTrailer) continue;
        attacher = hitch;
        addons = holder;
        VELK_SceneManager::Instance()->RegisterPlayer(car);
    }
    ASSERT_NE(attacher, nullptr) << "the police car tows its trailer";
    VELK_TruckTrailer* trailer = attacher->attachedTrailer.Get();
    ASSERT_TRUE(trailer->carController);

    // A dashboard of our own over the add-ons scene.
    engine::SceneObject* canvas = engine::SceneObject::Create("Dashboard");
    auto* ui = canvas->AddComponent<VELK_UIManager>();
    ui->gas = engine::SceneObject::Create("Fuel")->AddComponent<engine::Image>();
    if (VELK_FuelTank* tank = addons->FuelTank()) {
        tank->fuelTankFillAmount = 0.4f;
        Tick();
        EXPECT_FLOAT_EQ(ui->gas->FillAmount(), tank->fuelTankFillAmount);
    }

    engine::SceneObject* object = engine::SceneObject::Create("Trailer Button");
    object->SetActive(false);
    object->AddComponent<VELK_UI_DashboardButton>()->buttonType =
        VELK_UI_DashboardButton::ButtonType::TrailAttachDetach;
    object->SetActive(true);
    EXPECT_FALSE(trailer->carController) << "enabling the button lets the trailer go";
}

}  // namespace
