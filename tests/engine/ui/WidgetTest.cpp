#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::SceneObject;

// The target of authored widget bindings.
class Listener : public engine::Component {
public:
    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("OnSlider", &Listener::OnSlider);
        t.Add("OnIndex", &Listener::OnIndex);
        t.Add("OnClick", &Listener::OnClick);
    }
    void OnSlider(float v) { floats.push_back(v); }
    void OnIndex(int v) { ints.push_back(v); }
    void OnClick() { ++clicks; }
    std::vector<float> floats;
    std::vector<int> ints;
    int clicks = 0;
};

class Widgets : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = SceneObject::Create("Panel");
        listener = root->AddComponent<Listener>();
    }
    SceneObject* root = nullptr;
    Listener* listener = nullptr;
};

TEST_F(Widgets, SliderClampsAndNotifiesOnlyOnChange) {
    auto* slider = root->AddComponent<engine::Slider>();
    slider->onValueChanged.Add(listener, "OnSlider");
    std::vector<float> coded;
    auto sub = slider->valueChanged.Subscribe([&](float v) { coded.push_back(v); });

    slider->SetMaxValue(20.0f);
    slider->SetValue(5.0f);
    slider->SetValue(5.0f);   // same: silent
    slider->SetValue(30.0f);  // clamped to 20
    slider->SetValue(25.0f);  // clamped to 20 again: silent
    slider->SetValueWithoutNotify(3.0f);
    slider->SetMinValue(4.0f);  // moves the value to 4
    slider->SetMaxValue(2.0f);  // below the minimum: only the minimum remains
    slider->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(listener->floats, (std::vector<float>{5.0f, 20.0f, 4.0f}));
    EXPECT_EQ(coded, listener->floats);
    EXPECT_EQ(slider->Value(), 4.0f);

    slider->SetMaxValue(10.0f);
    slider->SetValue(2.5f);
    slider->SetWholeNumbers(true);
    EXPECT_EQ(slider->Value(), 4.0f);
    slider->SetMinValue(0.0f);
    slider->SetValue(2.5f);
    EXPECT_EQ(slider->Value(), 2.0f) << "whole numbers round half to even";
    slider->SetValue(7.5f);
    EXPECT_EQ(slider->Value(), 8.0f);
}

TEST_F(Widgets, SliderPreparedValueFirstThenRangeMovesTheValue) {
    auto* slider = root->AddComponent<engine::Slider>();
    slider->SetValue(0.0f);
    slider->SetMaxValue(0.5f);
    slider->SetMinValue(0.02f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.02f);
}

TEST_F(Widgets, DropdownAndToggleSetWithoutNotify) {
    auto* dropdown = root->AddComponent<engine::Dropdown>();
    dropdown->options = {{"Automatic", nullptr}, {"Semi", nullptr}, {"Manual", nullptr}};
    dropdown->onValueChanged.Add(listener, "OnIndex");
    dropdown->SetValueWithoutNotify(2);
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_TRUE(listener->ints.empty());
    dropdown->SetValue(0);
    dropdown->SetValue(0);
    dropdown->SetValue(9);  // kept within the list
    EXPECT_EQ(listener->ints, (std::vector<int>{0, 2}));

    auto* toggle = SceneObject::Create("Toggle")->AddComponent<engine::Toggle>();
    std::vector<bool> states;
    auto sub = toggle->valueChanged.Subscribe([&](bool on) { states.push_back(on); });
    toggle->SetIsOnWithoutNotify(true);
    toggle->SetIsOn(true);
    toggle->SetIsOn(false);
    EXPECT_EQ(states, (std::vector<bool>{false}));
    EXPECT_FALSE(toggle->IsOn());
}

TEST_F(Widgets, ButtonClicksOnlyWhenActiveEnabledAndInteractable) {
    SceneObject* child = SceneObject::Create("Button");
    child->transform().SetParent(&root->transform());
    auto* button = child->AddComponent<engine::Button>();
    button->onClick.Add(listener, "OnClick");
    int coded = 0;
    auto sub = button->clicked.Subscribe([&] { ++coded; });
    auto* group = root->AddComponent<engine::CanvasGroup>();

    button->Click();
    button->interactable = false;
    button->Click();
    button->interactable = true;
    group->interactable = false;
    button->Click();
    group->SetEnabled(false);  // a disabled group does not count
    button->Click();
    child->SetActive(false);
    button->Click();
    EXPECT_EQ(listener->clicks, 2);
    EXPECT_EQ(coded, 2);
}

TEST_F(Widgets, CopiesKeepTheirBindingsInsideTheCopy) {
    SceneObject* child = SceneObject::Create("Button");
    child->transform().SetParent(&root->transform());
    child->AddComponent<engine::Button>()->onClick.Add(listener, "OnClick");
    child->AddComponent<engine::Slider>()->onValueChanged.Add(listener, "OnSlider");
    root->AddComponent<engine::Image>()->SetFillAmount(1.5f);

    SceneObject* copy = engine::Instantiate(*root);
    auto* copiedListener = copy->GetComponent<Listener>();
    auto* copiedButton = copy->GetComponentInChildren<engine::Button>();
    ASSERT_NE(copiedButton, nullptr);
    copiedButton->Click();
    copy->GetComponentInChildren<engine::Slider>()->SetValue(0.5f);
    EXPECT_EQ(copiedListener->clicks, 1);
    EXPECT_EQ(copiedListener->floats, (std::vector<float>{0.5f}));
    EXPECT_EQ(listener->clicks, 0);
    EXPECT_EQ(copy->GetComponent<engine::Image>()->FillAmount(), 1.0f);
}

}  // namespace
