#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "content/Assets.h"
#include "content/Pictures.h"
#include "content/Scenes.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputAction.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/desktop/DesktopFixture.h"
#include "vehicle-framework/core/VELK_InputActions.h"
#include "vehicle-framework/core/VELK_InputManager.h"
#include "vehicle-framework/core/VELK_Inputs.h"
#include "vehicle-framework/ui/VELK_UIManager.h"
#include "vehicle-framework/ui/VELK_UI_RebindInput.h"

namespace {

using engine::SceneObject;
using engine::Vector2;

// The demo city's dashboard, driven as a player would: the mouse on its buttons, keys for the
// new bindings.
class SettingsRebind : public testing_support::DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        if (!IsSkipped()) StartCity();
    }

    void StartCity() {
        content::RegisterScenes(rt());
        rt().LoadScene(content::kDemoCitySceneName);
        Frames(3);
    }

    // The object at a path of names below `from` ("Controls/Throttle Keyboard/Rebind").
    static SceneObject* At(SceneObject& from, std::string_view path) {
        engine::Transform* t = &from.transform();
        while (t && !path.empty()) {
            const auto slash = path.find('/');
            t = t->Find(path.substr(0, slash));
            path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        }
        return t ? &t->object() : nullptr;
    }
    SceneObject* Settings() { return VELK_UIManager::Instance()->settings.Get(); }
    SceneObject* Controls(std::string_view path) {
        return At(*Settings(), "Controls/" + std::string(path));
    }
    VELK_UI_RebindInput* Row(std::string_view name) {
        SceneObject* cell = Controls(name);
        return cell ? cell->GetComponent<VELK_UI_RebindInput>() : nullptr;
    }

    void Click(const SceneObject& object) {
        const Vector2 at = object.GetComponent<engine::RectTransform>()->ScreenRect().Center();
        PushMouse(SDL_MOUSEBUTTONDOWN, at);
        Frames(1);
        PushMouse(SDL_MOUSEBUTTONUP, at);
        Frames(2);
    }
    void Tap(SDL_Scancode key) {
        PushKey(SDL_KEYDOWN, key);
        Frames(1);
        PushKey(SDL_KEYUP, key);
        Frames(2);
    }

    // Options on the dashboard, then the settings' Controls tab.
    void OpenControls(const char* generalShot = nullptr) {
        SceneObject* dashboard = VELK_UIManager::Instance()->dashboard.Get();
        ASSERT_NE(dashboard, nullptr);
        Click(*At(*dashboard, "Options"));
        ASSERT_TRUE(Settings()->ActiveInHierarchy());
        EXPECT_TRUE(At(*Settings(), "General")->ActiveSelf()) << "the settings open on General";
        if (generalShot) Shoot(generalShot);
        Click(*At(*Settings(), "Controls Tab"));
        ASSERT_TRUE(Controls("")->ActiveInHierarchy());
        EXPECT_FALSE(At(*Settings(), "General")->ActiveSelf());
    }

    static std::string BindingText(const VELK_UI_RebindInput& row) {
        return row.m_BindingText->text;
    }
    static SceneObject* Icon(const VELK_UI_RebindInput& row) {
        return At(row.object(), "Rebind/ActionBindingIcon");
    }
};

TEST_F(SettingsRebind, RowsShowKeysAndPadIconsAndRebindsAreKept) {
    OpenControls("demo-settings-general");
    const VELK_GamepadIcons::GamepadIcons sprites = content::GamepadIconSprites();
    struct Pad {
        const char* row;
        std::shared_ptr<engine::Sprite> icon;
    };
    for (const Pad& pad :
         {Pad{"Throttle Gamepad", sprites.rightTrigger}, Pad{"Brake Gamepad", sprites.leftTrigger},
          Pad{"Handbrake Gamepad", sprites.buttonSouth},
          Pad{"GearShiftUp Gamepad", sprites.rightShoulder},
          Pad{"StartEngine Gamepad", sprites.startButton}}) {
        SCOPED_TRACE(pad.row);
        VELK_UI_RebindInput* row = Row(pad.row);
        ASSERT_NE(row, nullptr);
        EXPECT_FALSE(row->m_BindingText->object().ActiveSelf()) << "the icon replaces the text";
        ASSERT_TRUE(Icon(*row)->ActiveSelf());
        EXPECT_EQ(Icon(*row)->GetComponent<engine::Image>()->sprite->texture, pad.icon->texture);
    }
    for (auto [name, text] : {std::pair{"Throttle Keyboard", "W"},
                              {"Steering Keyboard", "A/D"},
                              {"Handbrake Keyboard", "Space"}}) {
        SCOPED_TRACE(name);
        VELK_UI_RebindInput* row = Row(name);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(BindingText(*row), text);
        EXPECT_TRUE(row->m_BindingText->object().ActiveSelf());
        EXPECT_FALSE(Icon(*row)->ActiveSelf());
    }
    EXPECT_EQ(Controls("Throttle Label")->GetComponent<engine::Text>()->text, "Throttle");
    // A stick's axis has no icon of its own: its text stays.
    EXPECT_TRUE(Row("Steering Gamepad")->m_BindingText->object().ActiveSelf());
    Shoot("demo-settings-controls");

    // Throttle's key becomes T; its pad control becomes the H key, and the icon gives way to text.
    VELK_UI_RebindInput* throttleKey = Row("Throttle Keyboard");
    Click(*At(throttleKey->object(), "Rebind"));
    SceneObject* overlay = Controls("Rebind Overlay");
    ASSERT_TRUE(overlay->ActiveSelf());
    EXPECT_NE(
        Controls("Rebind Overlay/Prompt")->GetComponent<engine::Text>()->text.find("Waiting for"),
        std::string::npos);
    Shoot("demo-settings-rebind-prompt");
    Tap(SDL_SCANCODE_T);
    EXPECT_FALSE(overlay->ActiveSelf());
    EXPECT_EQ(BindingText(*throttleKey), "T");

    VELK_UI_RebindInput* throttlePad = Row("Throttle Gamepad");
    Click(*At(throttlePad->object(), "Rebind"));
    Tap(SDL_SCANCODE_H);
    EXPECT_EQ(BindingText(*throttlePad), "H");
    EXPECT_TRUE(throttlePad->m_BindingText->object().ActiveSelf());
    EXPECT_FALSE(Icon(*throttlePad)->ActiveSelf());

    // The row's own reset puts the pad's trigger back.
    Click(*At(throttlePad->object(), "Reset"));
    EXPECT_TRUE(Icon(*throttlePad)->ActiveSelf());

    // Quitting saves the overrides; the next run's scene manager loads them.
    frontend.reset();
    runtime_.reset();
    EXPECT_NE(engine::Preferences::GetString("rebinds").find("<Keyboard>/t"), std::string::npos);
    runtime_ = std::make_unique<engine::Runtime>(engine::RuntimeOptions{.threadedTasks = false});
    content::RegisterAssets();
    OpenWindow();
    ASSERT_NE(frontend, nullptr);
    StartCity();
    const engine::InputAction* throttle =
        VELK_InputActions::Instance()->inputActions->FindAction("Vehicle/Throttle");
    EXPECT_EQ(throttle->Bindings()[0].overridePath, "<Keyboard>/t");
    // T drives the car now.
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_T);
    Frames(3);
    EXPECT_GT(VELK_InputManager::Instance()->GetInputs()->throttleInput, 0.5f);
    PushKey(SDL_KEYUP, SDL_SCANCODE_T);
    Frames(2);
    OpenControls();
    EXPECT_EQ(BindingText(*Row("Throttle Keyboard")), "T");

    // Reset all: every row back to its default, the pad rows to their icons.
    Click(*Controls("Reset All"));
    EXPECT_EQ(BindingText(*Row("Throttle Keyboard")), "W");
    EXPECT_FALSE(throttle->Bindings()[0].overridePath.has_value());
    EXPECT_TRUE(Icon(*Row("Throttle Gamepad"))->ActiveSelf());
}

}  // namespace
