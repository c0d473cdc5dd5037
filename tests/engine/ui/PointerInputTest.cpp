#include "engine/ui/PointerInput.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIEvents.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::PointerInput;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vector2;

// An 800 x 600 canvas with a slider (track 200..400 wide at y 300) and a drop-down of three
// options (box 500..700, 280..320) beside it.
class Pointer : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>()->size = {800.0f, 600.0f};
        canvas->AddComponent<RectTransform>();
        slider = Widget("Volume", {-100.0f, 0.0f})->AddComponent<engine::Slider>();
        dropdown = Widget("Quality", {200.0f, 0.0f})->AddComponent<engine::Dropdown>();
        dropdown->options = {{"Low", nullptr}, {"Medium", nullptr}, {"High", nullptr}};
    }

    SceneObject* Widget(const char* name, Vector2 position) {
        SceneObject* o = SceneObject::Create(name);
        o->transform().SetParent(&canvas->transform());
        auto* rect = o->AddComponent<RectTransform>();
        rect->anchoredPosition = position;
        rect->sizeDelta = {200.0f, 40.0f};
        o->AddComponent<engine::Image>();
        return o;
    }

    void Click(Vector2 at) {
        PointerInput::Press(at);
        PointerInput::Release();
    }

    SceneObject* canvas = nullptr;
    engine::Slider* slider = nullptr;
    engine::Dropdown* dropdown = nullptr;
};

TEST_F(Pointer, ASliderFollowsThePointerUntilReleased) {
    struct Case {
        const char* what;
        float x;
        float value;
    };
    // Off the track the value stays at its end; the drag keeps going off the slider's height.
    const Case cases[] = {{"pressed a tenth along", 220.0f, 0.1f},
                          {"dragged to the middle", 300.0f, 0.5f},
                          {"dragged past the end", 470.0f, 1.0f},
                          {"dragged back before the start", 120.0f, 0.0f}};
    PointerInput::Press({cases[0].x, 300.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PointerInput::Move({c.x, 380.0f});
        EXPECT_NEAR(slider->Value(), c.value, 1e-4f);
        EXPECT_EQ(PointerInput::Sliding(), slider);
    }
    PointerInput::Release();
    EXPECT_EQ(PointerInput::Sliding(), nullptr);
    PointerInput::Move({300.0f, 300.0f});
    EXPECT_EQ(slider->Value(), 0.0f) << "a move after the release slides nothing";

    slider->interactable = false;
    PointerInput::Press({300.0f, 300.0f});
    EXPECT_EQ(slider->Value(), 0.0f) << "a slider that cannot be used stays";
    PointerInput::Release();
}

TEST_F(Pointer, ADropdownOpensOnAClickAndTakesTheRowClickedNext) {
    Click({600.0f, 300.0f});
    ASSERT_EQ(PointerInput::OpenDropdown(), dropdown);
    // The rows hang below the box, each as tall as it.
    EXPECT_EQ(PointerInput::OptionRect(0).min, Vector2(500.0f, 240.0f));
    EXPECT_EQ(PointerInput::OptionAt({600.0f, 220.0f}), 1);
    EXPECT_EQ(PointerInput::OptionAt({100.0f, 180.0f}), -1);
    // The slider sits where nothing of the list is: the click only closes the list.
    Click({300.0f, 300.0f});
    EXPECT_EQ(PointerInput::OpenDropdown(), nullptr);
    EXPECT_EQ(slider->Value(), 0.0f);
    EXPECT_EQ(dropdown->Value(), 0);

    Click({600.0f, 300.0f});
    Click({600.0f, 220.0f});
    EXPECT_EQ(dropdown->Value(), 1);
    EXPECT_EQ(PointerInput::OpenDropdown(), nullptr);

    // A list whose drop-down goes away closes with it.
    Click({600.0f, 300.0f});
    dropdown->object().SetActive(false);
    EXPECT_EQ(PointerInput::OpenDropdown(), nullptr);
    EXPECT_EQ(PointerInput::OptionAt({600.0f, 180.0f}), -1);
}

TEST_F(Pointer, PressesElsewhereReachTheUIPointer) {
    PointerInput::Press({300.0f, 300.0f});
    EXPECT_TRUE(engine::UIEvents::PointerIsDown());
    EXPECT_EQ(PointerInput::Position(), Vector2(300.0f, 300.0f));
    PointerInput::Release();
    EXPECT_FALSE(engine::UIEvents::PointerIsDown());
    // Opening a list is the platform's own: the UI's pointer never saw that press.
    PointerInput::Press({600.0f, 300.0f});
    EXPECT_FALSE(engine::UIEvents::PointerIsDown());
    PointerInput::Release();
}

}  // namespace
