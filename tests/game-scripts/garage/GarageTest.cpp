#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "content/Catalogue.h"
#include "content/GaragePage.h"
#include "content/PlayerCamera.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvents.h"
#include "game-scripts/Global.h"
#include "game-scripts/OpenPageButton.h"
#include "game-scripts/SaveManager.h"
#include "game-scripts/UIManager.h"
#include "game-scripts/UIPage.h"
#include "game-scripts/Vehicle.h"
#include "game-scripts/garage/CarTuningEditor.h"
#include "game-scripts/garage/CategoryButton.h"
#include "game-scripts/garage/CustomizePanel.h"
#include "game-scripts/garage/GarageCameraRig.h"
#include "game-scripts/garage/MoneyText.h"
#include "game-scripts/garage/SuspensionPanel.h"
#include "game-scripts/garage/VehicleManager.h"
#include "tests/support/VehicleFixture.h"
#include "vehicle-framework/vehicle/VELK_Axle.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_WheelCollider.h"

namespace {

using engine::LogLevel;
using engine::SceneObject;
using engine::Vector2;
using Info = SaveManager::VehicleInfo;

// The menu scene as far as the garage needs it: a Global with the content's data, a save manager,
// a 1280 × 720 canvas holding the garage page, and the stand and camera in the scene.
class GarageTest : public testing_support::VehicleFixture {
protected:
    void SetUp() override {
        VehicleFixture::SetUp();
        engine::SaveStore::Reset();
        global = content::CreateGlobal()->GetComponent<Global>();
    }

    // `beforeStart` may change the save (or the catalogue) before the garage first looks at it.
    template <class Prepare>
    void OpenGarage(Prepare&& beforeStart, Vector2 canvasSize = Vector2(1280.0f, 720.0f)) {
        save = SaveManager::Instance();
        beforeStart(*save);
        canvas = SceneObject::Create("MenuCanvas");
        auto* surface = canvas->AddComponent<engine::Canvas>();
        surface->size = canvasSize;
        canvas->AddComponent<engine::RectTransform>();
        menu = SceneObject::Create("UIManager")->AddComponent<UIManager>();
        SceneObject* main = SceneObject::Create("MainPage");
        main->transform().SetParent(&canvas->transform(), false);
        mainPage = main->AddComponent<UIPage>();
        menu->pages.emplace_back(mainPage);
        SceneObject* garageButton = SceneObject::Create("GarageButton");
        garageButton->transform().SetParent(&main->transform(), false);
        garageButton->AddComponent<engine::Button>();
        auto* opener = garageButton->AddComponent<OpenPageButton>();
        SceneObject* root = SceneObject::Create("Scene");
        content::BuildGaragePage(*canvas, *root, *menu, *mainPage, *opener);
        page =
            canvas->transform().Find("GaragePage")->object().GetComponent<engine::RectTransform>();
        Tick();
        garageButton->GetComponent<engine::Button>()->Click();
        Tick();
    }
    void OpenGarage() {
        OpenGarage([](SaveManager&) {});
    }

    SceneObject& Widget(std::initializer_list<const char*> path) {
        engine::Transform* at = &page->transform();
        for (const char* name : path) {
            engine::Transform* next = at->Find(name);
            EXPECT_NE(next, nullptr) << name;
            if (!next) return page->object();
            at = next;
        }
        return at->object();
    }
    engine::Button& BuyButton() { return *Widget({"BuyButton"}).GetComponent<engine::Button>(); }
    std::string BuyLabel() {
        return Widget({"BuyButton", "Label"}).GetComponent<engine::Text>()->text;
    }
    std::string MoneyLabel() {
        return Widget({"Header", "Money"}).GetComponent<engine::Text>()->text;
    }
    void OpenTab(int k) {
        static const char* kTabs[] = {"TabPaint", "TabRims", "TabSuspension", "TabTuning"};
        Widget({kTabs[k]}).GetComponent<engine::Button>()->Click();
        Tick();
    }
    // The swatch (or rim button) at position i of a tab's button grid.
    engine::Button& GridButton(const char* panel, int i) {
        engine::Transform& grid = Widget({"CustomizePanel", panel, "Buttons"}).transform();
        return *grid.GetChild(i)->object().GetComponent<engine::Button>();
    }
    engine::Slider& Slider(const char* panel, const std::string& name) {
        return *Widget({"CustomizePanel", panel, (name + "Slider").c_str()})
                    .GetComponent<engine::Slider>();
    }
    Vehicle* Shown() { return VehicleManager::Instance()->Vehicle.Get(); }
    VELK_WheelCollider& Wheel(bool front, bool left) {
        VELK_CarController* car = Shown()->velkVehicleController.Get();
        VELK_Axle* axle = front ? car->FrontAxle() : car->RearAxle();
        return *(left ? axle->leftWheelCollider : axle->rightWheelCollider).Get();
    }
    engine::Color BodyColour() {
        return Shown()->paintRenderers.front()->sharedMaterial()->GetColor(
            engine::Material::kMainColor);
    }
    // What the next scene's save manager would read.
    std::vector<std::shared_ptr<Info>> StoredVehicles() {
        engine::SaveStore::Reset();
        return engine::SaveStore::Load("Vehicles", std::vector<std::shared_ptr<Info>>{});
    }
    SaveManager::Progression StoredProgression() {
        engine::SaveStore::Reset();
        return engine::SaveStore::Load("Progression", SaveManager::Progression{});
    }

    Global* global = nullptr;
    SaveManager* save = nullptr;
    UIManager* menu = nullptr;
    UIPage* mainPage = nullptr;
    SceneObject* canvas = nullptr;
    engine::RectTransform* page = nullptr;
};

TEST_F(GarageTest, TheMenuOpensThePageAndItsBackButtonReturns) {
    OpenGarage();
    ASSERT_EQ(menu->pages.size(), 2u);
    EXPECT_EQ(menu->pages[0].Get(), mainPage);
    EXPECT_EQ(menu->currentPage->object().Name(), "GaragePage") << "opened by the garage button";
    EXPECT_TRUE(page->object().ActiveSelf());
    Widget({"Header", "BackButton"}).GetComponent<engine::Button>()->Click();
    EXPECT_EQ(menu->currentPage.Get(), mainPage);
    EXPECT_FALSE(page->object().ActiveSelf());
}

TEST_F(GarageTest, TheStandShowsTheSelectedOwnedRecordItself) {
    OpenGarage([](SaveManager& s) {
        s.BuyVehicle(2);
        s.BuyVehicle(1);
    });
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->VehicleInfo, save->Vehicles[2]) << "the very owned record of id 1";
    EXPECT_EQ(Shown()->object().Name(), "SportCoupe(Clone)");
    EXPECT_EQ(VehicleManager::Instance()->spawnPoint->ChildCount(), 1);
    for (const engine::LogLine& line : log.Lines())
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
    RunFor(2.0f);
    EXPECT_NEAR(Shown()->transform().Position().y, 0.0f, 0.3f) << "it stands on the stand";
}

TEST_F(GarageTest, ASelectionNoRecordCarriesShowsTheFirstOwnedAndIsRepaired) {
    OpenGarage([](SaveManager& s) {
        s.BuyVehicle(2);
        s.PlayerProgression.selectedVehicle = 7;
    });
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->VehicleInfo, save->Vehicles[0]);
    EXPECT_EQ(save->PlayerProgression.selectedVehicle, 0);
    EXPECT_EQ(StoredProgression().selectedVehicle, 0) << "the repair is saved";
    EXPECT_EQ(save->GetSelectedVehicle(), Shown()->VehicleInfo)
        << "purchases land on the car shown";
    EXPECT_EQ(log.CountContaining("selected id 7"), 1);
}

TEST_F(GarageTest, NoOwnedVehicleShowsCatalogueEntryZeroItself) {
    OpenGarage([](SaveManager& s) { s.Vehicles.clear(); });
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No vehicles found in SaveManager."));
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->VehicleInfo.get(), &global->VehicleCustomization->Vehicles[0]);
}

TEST_F(GarageTest, AnEmptyCatalogueShowsNothingAndBreaksNothing) {
    global->VehicleCustomization = std::make_shared<VehicleCustomization>();
    OpenGarage();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Invalid vehicle index."));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No vehicles found in SaveManager."));
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(VehicleManager::Instance()->spawnPoint->ChildCount(), 0);
    // The tabs still work on an empty stand.
    OpenTab(3);
    OpenTab(2);
    Slider("SuspensionPanel", "Front offset").SetValue(0.1f);
    EXPECT_EQ(BuyLabel(), "100.00");
}

TEST_F(GarageTest, ObtainingAVehicleAppliesItsCopyToTheCarOnTheStand) {
    OpenGarage();
    Vehicle* stand = Shown();
    VehicleManager::Instance()->BuyVehicle(1);
    ASSERT_EQ(save->Vehicles.size(), 2u);
    EXPECT_EQ(Shown(), stand) << "the model is not exchanged";
    EXPECT_EQ(Shown()->VehicleInfo, save->Vehicles[1]);
    EXPECT_EQ(save->PlayerProgression.selectedVehicle, 1);
    EXPECT_EQ(StoredVehicles().size(), 2u);

    // Again: the owned record is selected and shown, no duplicate is made.
    VehicleManager::Instance()->BuyVehicle(0);
    VehicleManager::Instance()->BuyVehicle(1);
    EXPECT_EQ(save->Vehicles.size(), 2u);
    EXPECT_EQ(Shown()->VehicleInfo, save->Vehicles[1]);
    EXPECT_EQ(save->GetSelectedVehicle(), Shown()->VehicleInfo);
    EXPECT_EQ(StoredProgression().selectedVehicle, 1);

    for (int bad : {-1, 3}) VehicleManager::Instance()->BuyVehicle(bad);
    EXPECT_EQ(log.Count(LogLevel::Error, "Invalid vehicle index."), 2);
    EXPECT_EQ(save->Vehicles.size(), 2u);
}

TEST_F(GarageTest, TabsShowOnePanelAndTheBuyButtonHidesUntilAPurchaseIsOffered) {
    OpenGarage();
    EXPECT_FALSE(BuyButton().object().ActiveSelf());
    CustomizePanel* customize = CustomizePanel::Instance();
    const char* panels[] = {"PaintPanel", "RimsPanel", "SuspensionPanel", "TuningPanel"};
    for (int k : {0, 2, 3, 1}) {
        OpenTab(k);
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(Widget({"CustomizePanel", panels[p]}).ActiveSelf(), p == k) << k << p;
            EXPECT_EQ(customize->buttons[p]->categoryImage->color,
                      p == k ? customize->buttonSelected : customize->buttonUnselected);
            EXPECT_EQ(customize->buttons[p]->categorySprite->color,
                      p == k ? customize->selectedColor : customize->unselectedColor);
        }
    }
    customize->openpanel(4);
    EXPECT_TRUE(Widget({"CustomizePanel", "RimsPanel"}).ActiveSelf())
        << "a bad tab changes nothing";

    OpenTab(0);
    GridButton("PaintPanel", 3).Click();
    EXPECT_TRUE(BuyButton().object().ActiveSelf());
    page->object().SetActive(false);
    page->object().SetActive(true);
    EXPECT_FALSE(BuyButton().object().ActiveSelf()) << "hidden again when the panel is enabled";
}

TEST_F(GarageTest, PaintPreviewsAtOnceAndSellsForFiveHundredOnce) {
    OpenGarage([](SaveManager& s) { s.PlayerProgression.money = 1200.0f; });
    const std::vector<engine::Color>& palette = global->VehicleCustomization->colors;
    ASSERT_EQ(Widget({"CustomizePanel", "PaintPanel", "Buttons"}).transform().ChildCount(),
              static_cast<int>(palette.size()));
    EXPECT_EQ(MoneyLabel(), "1200.00");

    GridButton("PaintPanel", 0).Click();
    EXPECT_EQ(BuyLabel(), "Purchased") << "colour 0 is owned";
    EXPECT_FALSE(BuyButton().interactable);

    GridButton("PaintPanel", 3).Click();
    EXPECT_EQ(BodyColour(), palette[3]) << "previewed before it is bought";
    EXPECT_EQ(BuyLabel(), "500.00");
    EXPECT_TRUE(BuyButton().interactable);
    BuyButton().Click();
    BuyButton().Click();
    EXPECT_EQ(save->PlayerProgression.money, 700.0f) << "two quick clicks pay once";
    EXPECT_EQ(save->Vehicles[0]->color, 3);
    EXPECT_EQ(StoredVehicles()[0]->color, 3);
    EXPECT_EQ(MoneyLabel(), "700.00");

    GridButton("PaintPanel", 3).Click();
    EXPECT_EQ(BuyLabel(), "Purchased");
}

TEST_F(GarageTest, PaintWithoutEnoughMoneyKeepsMoneyColourAndThePreview) {
    OpenGarage([](SaveManager& s) { s.PlayerProgression.money = 499.99f; });
    const engine::Color wanted = global->VehicleCustomization->colors[5];
    GridButton("PaintPanel", 5).Click();
    BuyButton().Click();
    EXPECT_EQ(save->PlayerProgression.money, 499.99f);
    EXPECT_EQ(save->Vehicles[0]->color, 0);
    EXPECT_EQ(BodyColour(), wanted);
    EXPECT_EQ(BuyButton().clicked.HandlerCount(), 0) << "inert until the next offer";
    EXPECT_EQ(MoneyLabel(), "499.99");
}

TEST_F(GarageTest, AFreeOfferSaysFree) {
    OpenGarage();
    int bought = 0;
    CustomizePanel::Instance()->ProceedPurchase([&bought] { ++bought; }, 0.0f);
    EXPECT_EQ(BuyLabel(), "Free");
    BuyButton().Click();
    BuyButton().Click();
    EXPECT_EQ(bought, 1);
}

TEST_F(GarageTest, SuspensionSlidersActLiveAndTheSettingIsStoredWhenBought) {
    OpenGarage([](SaveManager& s) { s.PlayerProgression.money = 250.0f; });
    OpenTab(2);
    EXPECT_EQ(Slider("SuspensionPanel", "Front height").Value(), 0.02f) << "not the car's 0.2";
    EXPECT_EQ(Slider("SuspensionPanel", "Front offset").Value(), 0.0f);
    EXPECT_FALSE(BuyButton().object().ActiveSelf()) << "preparing the sliders offers nothing";

    Slider("SuspensionPanel", "Front offset").SetValue(0.1f);
    EXPECT_EQ(Wheel(true, true).offset, -0.1f);
    EXPECT_EQ(Wheel(true, false).offset, -0.1f);
    EXPECT_EQ(BuyLabel(), "100.00");
    // Every slider where the wheels are, so the bought setting matches the sliders.
    Slider("SuspensionPanel", "Front height").SetValue(0.3f);
    Slider("SuspensionPanel", "Rear height").SetValue(0.25f);
    Slider("SuspensionPanel", "Rear camber").SetValue(-2.0f);
    EXPECT_EQ(Wheel(false, false).camber, -2.0f);
    EXPECT_EQ(Wheel(true, false).WheelCollider()->suspensionDistance, 0.3f);
    BuyButton().Click();
    EXPECT_EQ(save->PlayerProgression.money, 150.0f);

    const std::vector<std::shared_ptr<Info>> stored = StoredVehicles();
    ASSERT_EQ(stored.size(), 1u);
    ASSERT_NE(stored[0]->SuspensionData, nullptr);
    EXPECT_EQ(stored[0]->SuspensionData->frontOffset, -0.1f) << "in the wheel's sign";
    EXPECT_EQ(stored[0]->SuspensionData->frontHeight, 0.3f);
    EXPECT_EQ(stored[0]->SuspensionData->rearHeight, 0.25f);
    EXPECT_EQ(stored[0]->SuspensionData->rearCampber, -2.0f);

    Slider("SuspensionPanel", "Front offset").SetValue(0.15f);
    EXPECT_EQ(BuyLabel(), "100.00");
    Slider("SuspensionPanel", "Front offset").SetValue(0.1f);
    EXPECT_EQ(BuyLabel(), "Purchased");
    EXPECT_FALSE(BuyButton().interactable);
}

TEST_F(GarageTest, TheSuspensionEntryPointsReachTheirOwnAxle) {
    OpenGarage();
    VehicleManager* manager = VehicleManager::Instance();
    manager->SetSuspensionOffset(true, 0.05f);
    manager->SetSuspensionOffset(false, 0.12f);
    manager->SetSuspensionHeight(true, 0.31f);
    manager->SetSuspensionHeight(false, 0.27f);
    manager->SetWheelTilt(true, -3.0f);
    manager->SetWheelTilt(false, 2.0f);
    for (bool left : {true, false}) {
        EXPECT_EQ(Wheel(true, left).offset, -0.05f);
        EXPECT_EQ(Wheel(false, left).offset, -0.12f);
        EXPECT_EQ(Wheel(true, left).WheelCollider()->suspensionDistance, 0.31f);
        EXPECT_EQ(Wheel(false, left).WheelCollider()->suspensionDistance, 0.27f);
        EXPECT_EQ(Wheel(true, left).camber, -3.0f);
        EXPECT_EQ(Wheel(false, left).camber, 2.0f);
    }
    EXPECT_EQ(save->Vehicles[0]->SuspensionData->frontHeight, 0.2f) << "a preview stores nothing";
}

TEST_F(GarageTest, TuningLimitsTheRecordAndWritesTheRecordOnTheStandAtEachChange) {
    OpenGarage([](SaveManager& s) { s.Vehicles[0]->Power = 2000.0f; });
    engine::Slider& power = Slider("TuningPanel", "Power");
    EXPECT_FALSE(Widget({"CustomizePanel", "TuningPanel"}).ActiveSelf()) << "hidden at start";
    OpenTab(3);
    EXPECT_EQ(save->Vehicles[0]->Power, power.MaxValue()) << "the slider's limit";
    EXPECT_EQ(Slider("TuningPanel", "Mass").Value(), save->Vehicles[0]->Mass);

    // Another car obtained after the editor started: its record takes the next change.
    VehicleManager::Instance()->BuyVehicle(2);
    const float before = save->Vehicles[0]->Power;
    power.SetValue(250.0f);
    EXPECT_EQ(save->Vehicles[1]->Power, 250.0f);
    EXPECT_EQ(save->Vehicles[0]->Power, before);
}

TEST_F(GarageTest, ARimButtonFitsItsRimToEveryWheelForTheDisplayOnly) {
    OpenGarage();
    OpenTab(1);
    ASSERT_EQ(Widget({"CustomizePanel", "RimsPanel", "Buttons"}).transform().ChildCount(), 3);
    GridButton("RimsPanel", 2).Click();
    Tick();
    for (const engine::Ref<engine::Transform>& holder : Shown()->wheels) {
        ASSERT_EQ(holder->ChildCount(), 1);
        EXPECT_EQ(holder->GetChild(0)->object().Name(), "Rim_Offroad(Clone)");
    }
    EXPECT_FALSE(BuyButton().object().ActiveSelf()) << "rims are free";
}

TEST_F(GarageTest, DraggingTheEmptyPageTurnsTheCamera) {
    OpenGarage();
    GarageCameraRig* rig = engine::FindObjectOfType<GarageCameraRig>();
    ASSERT_NE(rig, nullptr);
    const float yaw = rig->horizontalValue;
    const engine::Vector3 from = rig->transform().Position();
    // Between the tabs and the panels, where only the drag area lies.
    engine::UIEvents::PointerDown(Vector2(640.0f, 360.0f));
    engine::UIEvents::PointerMove(Vector2(700.0f, 360.0f));
    engine::UIEvents::PointerMove(Vector2(800.0f, 200.0f));
    engine::UIEvents::PointerUp();
    Tick();
    EXPECT_NEAR(rig->horizontalValue, yaw + 160.0f * 0.1f, 1e-3f);
    EXPECT_EQ(rig->verticalValue, 1.0f) << "a long drag down stops at the top";
    EXPECT_GT(glm::distance(rig->transform().Position(), from), 0.5f);
    const engine::Vector3 focus = VehicleManager::Instance()->spawnPoint->Position();
    EXPECT_GT(glm::dot(rig->transform().Forward(), focus - rig->transform().Position()), 0.0f)
        << "still looking at the stand";
}

class GaragePageLayout : public GarageTest, public testing::WithParamInterface<Vector2> {};

// Every widget of the page inside the canvas, and the page's blocks apart.
TEST_P(GaragePageLayout, ThePageFitsItsCanvasWithoutOverlaps) {
    const Vector2 size = GetParam();
    {
        OpenGarage([](SaveManager&) {}, size);
        for (int k = 0; k < 4; ++k) OpenTab(k);
        Tick();
        for (engine::RectTransform* rect :
             page->object().GetComponentsInChildren<engine::RectTransform>(true)) {
            const engine::RectTransform::Rect r = rect->CanvasRect();
            EXPECT_GE(r.min.x, 0.0f) << rect->object().Name();
            EXPECT_GE(r.min.y, 0.0f) << rect->object().Name();
            EXPECT_LE(r.Max().x, size.x) << rect->object().Name();
            EXPECT_LE(r.Max().y, size.y) << rect->object().Name();
        }
        std::vector<SceneObject*> blocks{&Widget({"Header"}), &Widget({"CustomizePanel"}),
                                         &Widget({"BuyButton"})};
        for (const char* tab : {"TabPaint", "TabRims", "TabSuspension", "TabTuning"})
            blocks.push_back(&Widget({tab}));
        for (std::size_t a = 0; a < blocks.size(); ++a)
            for (std::size_t b = a + 1; b < blocks.size(); ++b) {
                const auto ra = blocks[a]->GetComponent<engine::RectTransform>()->CanvasRect();
                const auto rb = blocks[b]->GetComponent<engine::RectTransform>()->CanvasRect();
                const bool apart = ra.Max().x <= rb.min.x || rb.Max().x <= ra.min.x ||
                                   ra.Max().y <= rb.min.y || rb.Max().y <= ra.min.y;
                EXPECT_TRUE(apart) << blocks[a]->Name() << " overlaps " << blocks[b]->Name();
            }
        // The swatches and rim buttons stay inside their panels.
        for (const char* panel : {"PaintPanel", "RimsPanel"}) {
            const auto outer = Widget({"CustomizePanel", panel})
                                   .GetComponent<engine::RectTransform>()
                                   ->CanvasRect();
            for (engine::Transform* child :
                 Widget({"CustomizePanel", panel, "Buttons"}).transform().Children()) {
                const auto r = child->object().GetComponent<engine::RectTransform>()->CanvasRect();
                EXPECT_TRUE(outer.Contains(r.min) && outer.Contains(r.Max())) << panel;
            }
        }
    }
}

// The reference canvas, the engine's default one, and a narrower screen.
INSTANTIATE_TEST_SUITE_P(Canvases, GaragePageLayout,
                         testing::Values(Vector2(1280.0f, 720.0f), Vector2(1920.0f, 1080.0f),
                                         Vector2(960.0f, 720.0f)));

TEST_F(GarageTest, TheOrbitTurnsTheMenusOwnCameraWhenTheSceneHasOne) {
    SceneObject* menuCamera = SceneObject::Create("MenuCamera");
    menuCamera->SetTag("MainCamera");
    menuCamera->AddComponent<engine::Camera>();
    OpenGarage();
    EXPECT_NE(menuCamera->GetComponent<GarageCameraRig>(), nullptr);
    EXPECT_EQ(engine::FindObjectsOfType<engine::Camera>().size(), 1u);
}

}  // namespace
