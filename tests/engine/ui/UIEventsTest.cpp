#include "engine/ui/UIEvents.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::EventTriggerType;
using engine::PointerEventData;
using engine::RectTransform;
using engine::SceneObject;
using engine::UIEvents;
using engine::Vector2;

std::string Point(Vector2 p) {
    return fmt::format("{},{}", p.x, p.y);
}

// A widget that takes presses and clicks, as an on-screen pedal does.
class Pedal : public engine::Component,
              public engine::IPointerDownHandler,
              public engine::IPointerUpHandler,
              public engine::IPointerClickHandler {
public:
    std::vector<std::string> seen;
    void OnPointerDown(const PointerEventData& d) override {
        seen.push_back("down " + Point(d.position));
    }
    void OnPointerUp(const PointerEventData& d) override {
        seen.push_back("up " + Point(d.position));
    }
    void OnPointerClick(const PointerEventData&) override { seen.push_back("click"); }
};

class PointerEvents : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>()->size = {800.0f, 600.0f};
        canvas->AddComponent<RectTransform>();
        wheel = Widget("Wheel", {-200.0f, 0.0f});  // centre (200, 300)
        auto* trigger = wheel->AddComponent<engine::EventTrigger>();
        for (auto [type, name] : {std::pair{EventTriggerType::PointerDown, "down"},
                                  {EventTriggerType::PointerUp, "up"},
                                  {EventTriggerType::BeginDrag, "begin"},
                                  {EventTriggerType::Drag, "drag"},
                                  {EventTriggerType::EndDrag, "end"}}) {
            trigger->Add(type, [this, name = std::string(name)](const PointerEventData& d) {
                wheelSeen.push_back(name + " " + Point(d.position) + " d" + Point(d.delta) + " p" +
                                    Point(d.pressPosition));
            });
        }
        pedalObject = Widget("Pedal", {200.0f, 0.0f});  // centre (600, 300)
        pedal = pedalObject->AddComponent<Pedal>();
        // A full-screen layer on top that lets hits through.
        overlay = Widget("Overlay", {0.0f, 0.0f});
        auto* rect = overlay->GetComponent<RectTransform>();
        rect->anchorMin = {0.0f, 0.0f};
        rect->anchorMax = {1.0f, 1.0f};
        rect->sizeDelta = {0.0f, 0.0f};
        overlayGroup = overlay->AddComponent<engine::CanvasGroup>();
        overlayGroup->blocksRaycasts = false;
    }

    SceneObject* Widget(const char* name, Vector2 position) {
        SceneObject* o = SceneObject::Create(name);
        o->transform().SetParent(&canvas->transform());
        o->AddComponent<RectTransform>()->anchoredPosition = position;
        o->AddComponent<engine::Image>();
        return o;
    }

    SceneObject* canvas = nullptr;
    SceneObject* wheel = nullptr;
    SceneObject* pedalObject = nullptr;
    Pedal* pedal = nullptr;
    SceneObject* overlay = nullptr;
    engine::CanvasGroup* overlayGroup = nullptr;
    std::vector<std::string> wheelSeen;
};

TEST_F(PointerEvents, DragStartsOncePastTheThreshold) {
    EXPECT_EQ(UIEvents::DragThreshold(), 10.0f);
    UIEvents::PointerDown(Vector2(200.0f, 300.0f));
    UIEvents::PointerMove({206.0f, 300.0f});
    UIEvents::PointerMove({194.0f, 308.0f});  // 10 px from the press point
    UIEvents::PointerMove({199.0f, 313.0f});
    UIEvents::PointerUp();
    EXPECT_EQ(wheelSeen, (std::vector<std::string>{
                             "down 200,300 d0,0 p200,300",
                             "begin 194,308 d-12,8 p200,300",
                             "drag 194,308 d-12,8 p200,300",
                             "drag 199,313 d5,5 p200,300",
                             "up 199,313 d5,5 p200,300",
                             "end 199,313 d5,5 p200,300",
                         }));

    wheelSeen.clear();
    UIEvents::SetDragThreshold(50.0f);
    UIEvents::PointerDown(*wheel);
    UIEvents::PointerMove({240.0f, 300.0f});
    UIEvents::PointerUp();
    ASSERT_EQ(wheelSeen.size(), 2u) << "40 px stay under a 50 px threshold";
    EXPECT_EQ(wheelSeen[0].substr(0, 12), "down 200,300");
    EXPECT_EQ(wheelSeen[1].substr(0, 12), "up 240,300 d");
}

TEST_F(PointerEvents, PointerUpGoesToThePressedWidget) {
    UIEvents::PointerDown(Vector2(600.0f, 300.0f));
    EXPECT_EQ(UIEvents::PressedObject(), pedalObject);
    UIEvents::PointerMove({200.0f, 300.0f});  // over the wheel
    UIEvents::PointerUp();
    EXPECT_EQ(pedal->seen, (std::vector<std::string>{"down 600,300", "up 200,300"}))
        << "released elsewhere: no click";
    EXPECT_TRUE(wheelSeen.empty());
    EXPECT_EQ(UIEvents::PressedObject(), nullptr);

    pedal->seen.clear();
    UIEvents::PointerDown(Vector2(590.0f, 310.0f));
    UIEvents::PointerMove({605.0f, 295.0f});  // still on the pedal
    UIEvents::PointerUp();
    EXPECT_EQ(pedal->seen, (std::vector<std::string>{"down 590,310", "up 605,295", "click"}));

    // Pressed, then switched off: the release goes nowhere.
    pedal->seen.clear();
    UIEvents::PointerDown(*pedal);
    pedal->SetEnabled(false);
    UIEvents::PointerUp();
    EXPECT_EQ(pedal->seen, (std::vector<std::string>{"down 600,300"}));
}

TEST_F(PointerEvents, HitsFindTheTopmostTarget) {
    EXPECT_EQ(UIEvents::Raycast({200.0f, 300.0f}), wheel) << "the overlay lets hits through";
    EXPECT_EQ(UIEvents::Raycast({400.0f, 300.0f}), nullptr);
    EXPECT_EQ(UIEvents::Raycast({250.0f, 350.0f}), wheel) << "edges count";
    EXPECT_EQ(UIEvents::Raycast({251.0f, 350.0f}), nullptr);

    overlayGroup->blocksRaycasts = true;
    EXPECT_EQ(UIEvents::Raycast({200.0f, 300.0f}), overlay);
    overlay->GetComponent<engine::Image>()->raycastTarget = false;
    EXPECT_EQ(UIEvents::Raycast({200.0f, 300.0f}), wheel);

    // A canvas sorted above takes the hit; a lower one does not.
    SceneObject* top = SceneObject::Create("Top");
    auto* topCanvas = top->AddComponent<engine::Canvas>();
    topCanvas->size = {800.0f, 600.0f};
    top->AddComponent<RectTransform>();
    top->AddComponent<engine::Image>();
    EXPECT_EQ(UIEvents::Raycast({200.0f, 300.0f}), top);
    topCanvas->sortingOrder = -1;
    EXPECT_EQ(UIEvents::Raycast({200.0f, 300.0f}), wheel);
    wheel->SetActive(false);
    EXPECT_EQ(UIEvents::Raycast({200.0f, 300.0f}), top);
}

TEST_F(PointerEvents, RectanglesFollowAnchorsPivotAndScale) {
    canvas->GetComponent<engine::Canvas>()->scaleFactor = 2.0f;
    auto* rect = wheel->GetComponent<RectTransform>();
    struct Case {
        Vector2 anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot;
        Vector2 min, size;  // screen pixels
    };
    const std::vector<Case> cases = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0.5f, 0.5f}, {700, 550}, {200, 100}},
        {{0, 0}, {0, 0}, {10, 20}, {100, 50}, {0, 0}, {20, 40}, {200, 100}},
        {{0, 0}, {1, 0}, {0, 0}, {-40, 30}, {0.5f, 0}, {40, 0}, {1520, 60}},
        {{1, 1}, {1, 1}, {-5, -5}, {10, 10}, {1, 1}, {1570, 1170}, {20, 20}},
    };
    for (const Case& c : cases) {
        rect->anchorMin = c.anchorMin;
        rect->anchorMax = c.anchorMax;
        rect->anchoredPosition = c.anchoredPosition;
        rect->sizeDelta = c.sizeDelta;
        rect->pivot = c.pivot;
        const RectTransform::Rect r = rect->ScreenRect();
        EXPECT_EQ(r.min, c.min) << Point(c.min);
        EXPECT_EQ(r.size, c.size) << Point(c.min);
    }
    EXPECT_EQ(rect->ScreenPosition(), Vector2(1590.0f, 1190.0f));
}

}  // namespace
