#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/PlayerCamera.h"
#include "engine/animation/Animator.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Conventions.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/support/VehicleFixture.h"
#include "vehicle-framework/core/VELK_Events.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/ui/VELK_CameraCarSelection.h"
#include "vehicle-framework/ui/VELK_GamepadIcons.h"
#include "vehicle-framework/ui/VELK_ShowroomCamera.h"
#include "vehicle-framework/ui/VELK_UISliderTextReader.h"
#include "vehicle-framework/ui/VELK_UI_Drag.h"
#include "vehicle-framework/ui/VELK_UI_Informer.h"
#include "vehicle-framework/ui/VELK_UI_RebindInput.h"
#include "vehicle-framework/ui/VELK_UI_RebindInputReset.h"
#include "vehicle-framework/vehicle/VELK_Camera.h"

namespace {

using engine::KeyCode;
using engine::LogLevel;
using engine::SceneObject;

class Widgets : public testing_support::VehicleFixture {
protected:
    void SetUp() override {
        VehicleFixture::SetUp();
        input = std::make_shared<engine::ScriptedInput>();
        engine::Input::AddSource(input);
    }
    std::shared_ptr<engine::ScriptedInput> input;
};

// Informer: each text restarts the window; it hides `timer` seconds after the last.
TEST_F(Widgets, InformerShowsTheLastTextForItsTime) {
    SceneObject* root = SceneObject::Create("Informer");
    auto* informer = root->AddComponent<VELK_UI_Informer>();
    SceneObject* popup = Child(*root, "Popup");
    informer->cGroup = popup->AddComponent<engine::CanvasGroup>();
    SceneObject* label = Child(*popup, "Text");
    informer->informerText = label->AddComponent<engine::Text>();
    auto* animator = label->AddComponent<engine::Animator>();
    popup->SetActive(false);

    VELK_Events::Event_OnVELKUIInformer("Shifted Up");
    EXPECT_TRUE(popup->ActiveSelf());
    RunFor(1.0f);
    VELK_Events::Event_OnVELKUIInformer("Headlights On");
    EXPECT_EQ(informer->informerText->text, "Headlights On");
    EXPECT_EQ(animator->PlayCount(), 2);
    RunFor(2.9f);
    EXPECT_TRUE(popup->ActiveSelf()) << "3 s after the second text, not the first";
    RunFor(0.2f);
    EXPECT_FALSE(popup->ActiveSelf());
    EXPECT_EQ(VELK_UI_Informer::Instance(), informer);

    informer->cGroup = nullptr;
    VELK_Events::Event_OnVELKUIInformer("Ignored");
    EXPECT_EQ(informer->informerText->text, "Headlights On") << "no canvas group: ignored";
}

TEST_F(Widgets, SliderTextReaderShowsOneDecimal) {
    SceneObject* sliderObject = SceneObject::Create("Slider");
    auto* slider = sliderObject->AddComponent<engine::Slider>();
    SceneObject* labelObject = Child(*sliderObject, "Value");
    auto* label = labelObject->AddComponent<engine::Text>();
    labelObject->AddComponent<VELK_UISliderTextReader>();
    slider->SetValue(0.26f);
    Tick();
    EXPECT_EQ(label->text, "0.3");
}

TEST_F(Widgets, ShowroomCameraHoldsItsPitchAndEasesWhilePaused) {
    SceneObject* targetObject = SceneObject::Create("Car");
    auto* showroom = SceneObject::Create("Showroom")->AddComponent<VELK_ShowroomCamera>();
    showroom->target = &targetObject->transform();
    showroom->smooth = false;

    engine::PointerEventData drag;
    drag.delta = {0.0f, -500.0f};
    showroom->OnDrag(drag);
    Tick();
    EXPECT_FLOAT_EQ(showroom->orbitY, 35.0f);
    drag.delta = {0.0f, 900.0f};
    showroom->OnDrag(drag);
    Tick();
    EXPECT_FLOAT_EQ(showroom->orbitY, 5.0f);
    EXPECT_NEAR(glm::length(showroom->transform().Position()), 8.0f, 1e-4f);

    showroom->smooth = true;
    engine::Time::SetTimeScale(0.0f);
    const float orbitX = showroom->orbitX;
    showroom->transform().SetPosition({0.0f, 50.0f, 0.0f});
    Tick();
    EXPECT_FLOAT_EQ(showroom->orbitX, orbitX) << "no auto-rotation while paused";
    EXPECT_LT(showroom->transform().Position().y, 50.0f) << "eases in unscaled time";

    showroom->target = nullptr;
    Tick();
    EXPECT_FALSE(showroom->enabled());
    Tick();
    EXPECT_EQ(log.Count(LogLevel::Warning, "Camera target not found!"), 1);
}

TEST_F(Widgets, CarSelectionCameraCirclesAtItsRate) {
    SceneObject* targetObject = SceneObject::Create("Car");
    SceneObject* cameraObject = SceneObject::Create("Selection");
    cameraObject->SetActive(false);
    auto* circling = cameraObject->AddComponent<VELK_CameraCarSelection>();
    circling->target = &targetObject->transform();
    cameraObject->SetActive(true);
    const float start = circling->x;
    RunFor(2.0f);
    EXPECT_NEAR(circling->x - start, 25.0f, 0.3f) << "12.5 degrees a second";
    EXPECT_NEAR(glm::length(cameraObject->transform().Position()), 5.0f, 1e-4f);
}

TEST_F(Widgets, DragAreaOrbitsThePlayerCamera) {
    VELK_SceneManager* scene = VELK_SceneManager::Instance();
    engine::Instantiate(*engine::Resources::Load<engine::Template>(content::kPlayerCameraPath));
    VELK_Camera* camera = scene->activePlayerCamera.Get();
    ASSERT_NE(camera, nullptr);
    auto* area = SceneObject::Create("Drag")->AddComponent<VELK_UI_Drag>();

    engine::PointerEventData drag;
    drag.delta = {40.0f, 0.0f};
    camera->useOrbitOnlyHolding = false;
    const float before = camera->orbitX;
    area->OnDrag(drag);
    EXPECT_FLOAT_EQ(camera->orbitX, before) << "only the holding flag changes";
    EXPECT_TRUE(camera->orbitHolding);
    area->OnEndDrag(drag);
    EXPECT_FALSE(camera->orbitHolding);

    camera->useOrbitOnlyHolding = true;
    area->OnDrag(drag);
    EXPECT_GT(camera->orbitX, before);
}

class Rebind : public Widgets {
protected:
    void SetUp() override {
        Widgets::SetUp();
        actions = std::make_shared<engine::InputActionAsset>("Controls");
        engine::InputActionMap& map = actions->AddActionMap("Driving");
        engine::InputAction& move =
            map.AddAction("Move", engine::InputActionType::Value, "Vector2");
        move.AddCompositeBinding("2DVector")
            .With("up", "<Keyboard>/w")
            .With("down", "<Keyboard>/s")
            .With("left", "<Keyboard>/a")
            .With("right", "<Keyboard>/d");
        engine::InputAction& horn = map.AddAction("Horn", engine::InputActionType::Button);
        horn.AddBinding("<Keyboard>/h");
        horn.AddBinding("<Gamepad>/buttonSouth");
        actions->Enable();
    }
    VELK_UI_RebindInput* Row(SceneObject& parent, const std::string& action, int binding) {
        SceneObject* object = Child(parent, action);
        object->SetActive(false);
        auto* row = object->AddComponent<VELK_UI_RebindInput>();
        row->m_Action = {actions, action};
        row->m_BindingId = actions->FindAction(action)->Bindings()[binding].id;
        row->m_ActionLabel = Child(*object, "Label")->AddComponent<engine::Text>();
        row->m_BindingText = Child(*object, "Binding")->AddComponent<engine::Text>();
        row->m_RebindText = Child(*object, "Prompt")->AddComponent<engine::Text>();
        object->SetActive(true);
        return row;
    }
    void Actuate(KeyCode key) {
        input->Press(key);
        Tick();
        input->Release(key);
        Tick();
    }
    std::shared_ptr<engine::InputActionAsset> actions;
};

TEST_F(Rebind, CompositeAsksForEachPartInTurn) {
    SceneObject* panel = SceneObject::Create("Panel");
    VELK_UI_RebindInput* row = Row(*panel, "Move", 0);
    EXPECT_EQ(row->m_ActionLabel->text, "Move");
    EXPECT_EQ(row->m_BindingText->text, "W/S/A/D");
    Tick();

    row->StartInteractiveRebind();
    EXPECT_EQ(row->m_RebindText->text, "Binding 'up'. Waiting for Vector2 input...");
    EXPECT_FALSE(actions->FindAction("Move")->Enabled()) << "disabled while rebinding";
    Actuate(KeyCode::I);
    EXPECT_EQ(row->m_RebindText->text, "Binding 'down'. Waiting for Vector2 input...");
    Actuate(KeyCode::K);
    Actuate(KeyCode::J);
    Actuate(KeyCode::L);
    EXPECT_EQ(row->ongoingRebind(), nullptr);
    EXPECT_EQ(row->m_BindingText->text, "I/K/J/L");
    EXPECT_TRUE(actions->FindAction("Move")->Enabled());

    row->ResetToDefault();
    EXPECT_EQ(row->m_BindingText->text, "W/S/A/D");
}

TEST_F(Rebind, CancelRestoresTheRowAndResetButtonSkipsEmptyEntries) {
    SceneObject* panel = SceneObject::Create("Panel");
    VELK_UI_RebindInput* horn = Row(*panel, "Horn", 0);
    VELK_UI_RebindInput* move = Row(*panel, "Move", 0);
    int stops = 0;
    engine::Subscription s = horn->m_RebindStopEvent.Subscribe([&](auto&, auto&) { ++stops; });
    Tick();

    horn->StartInteractiveRebind();
    horn->ongoingRebind()->Cancel();
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(horn->m_BindingText->text, "H");
    EXPECT_TRUE(actions->FindAction("Horn")->Enabled());

    actions->FindAction("Horn")->ApplyBindingOverride(0, "<Keyboard>/j");
    actions->FindAction("Move")->ApplyBindingOverride(1, "<Keyboard>/i");
    EXPECT_EQ(horn->m_BindingText->text, "J") << "rows follow changed bindings";

    auto* reset = panel->AddComponent<VELK_UI_RebindInputReset>();
    reset->rebindInputs = {horn, nullptr, move};
    reset->OnClick();
    EXPECT_EQ(horn->m_BindingText->text, "H");
    EXPECT_EQ(move->m_BindingText->text, "W/S/A/D");
}

// Closing the panel while a rebind waits must not leave the action switched off.
TEST_F(Rebind, DisablingTheRowMidRebindRestoresTheAction) {
    SceneObject* panel = SceneObject::Create("Panel");
    VELK_UI_RebindInput* horn = Row(*panel, "Horn", 0);
    SceneObject* overlay = Child(*panel, "Overlay");
    horn->m_RebindOverlay = overlay;
    Tick();
    horn->StartInteractiveRebind();
    ASSERT_FALSE(actions->FindAction("Horn")->Enabled());
    ASSERT_TRUE(overlay->ActiveSelf());

    horn->object().SetActive(false);
    EXPECT_EQ(horn->ongoingRebind(), nullptr);
    EXPECT_TRUE(actions->FindAction("Horn")->Enabled());
    EXPECT_FALSE(overlay->ActiveSelf());
    Actuate(KeyCode::J);
    EXPECT_EQ(actions->FindAction("Horn")->Bindings()[0].EffectivePath(), "<Keyboard>/h");
}

TEST_F(Rebind, UnknownBindingIdIsReported) {
    SceneObject* panel = SceneObject::Create("Panel");
    VELK_UI_RebindInput* row = Row(*panel, "Horn", 0);
    row->m_BindingId = "no-such-id";
    row->StartInteractiveRebind();
    EXPECT_EQ(row->ongoingRebind(), nullptr);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Cannot find binding with ID 'no-such-id' on 'Horn'"));
}

TEST_F(Rebind, PadBindingsShowTheirIcon) {
    SceneObject* panel = SceneObject::Create("Panel");
    panel->SetActive(false);
    auto* icons = panel->AddComponent<VELK_GamepadIcons>();
    icons->xbox.buttonSouth = std::make_shared<engine::Sprite>();
    VELK_UI_RebindInput* keyboard = Row(*panel, "Horn", 0);
    VELK_UI_RebindInput* pad = Row(*panel, "Horn", 1);
    for (VELK_UI_RebindInput* row : {keyboard, pad}) {
        SceneObject* icon = Child(row->object(), "ActionBindingIcon");
        icon->AddComponent<engine::Image>();
        icon->SetActive(false);
    }
    panel->SetActive(true);

    EXPECT_TRUE(keyboard->m_BindingText->object().ActiveSelf());
    SceneObject* padIcon = &pad->object().transform().Find("ActionBindingIcon")->object();
    EXPECT_FALSE(pad->m_BindingText->object().ActiveSelf());
    EXPECT_TRUE(padIcon->ActiveSelf());
    EXPECT_EQ(padIcon->GetComponent<engine::Image>()->sprite, icons->xbox.buttonSouth);
    EXPECT_TRUE(VELK_GamepadIcons::IsLayoutBasedOn("DualSenseGamepadHID", "Gamepad"));
    EXPECT_FALSE(VELK_GamepadIcons::IsLayoutBasedOn("Keyboard", "Gamepad"));
}

}  // namespace
