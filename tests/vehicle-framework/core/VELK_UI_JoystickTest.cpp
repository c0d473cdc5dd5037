/*
 * Drags an on-screen joystick and checks both the input vector and the knob position. The offset
 * of the pointer from the base's centre is divided by the base's radius and limited to length one,
 * and the knob follows the limited vector, not the pointer. Releasing or disabling returns both to
 * zero.
 */
#include "vehicle-framework/core/VELK_UI_Joystick.h"

#include <gtest/gtest.h>

#include "engine/ui/UIEvents.h"
#include "tests/support/UIWidgets.h"
#include "tests/support/VehicleFixture.h"

namespace {

using engine::RectTransform;
using engine::UIEvents;
using engine::Vector2;

// A base of radius 100 centred at (400, 300), its knob a child.
class UIJoystick : public testing_support::VehicleFixture {
protected:
    void SetUp() override {
        VehicleFixture::SetUp();
        engine::SceneObject* canvas = testing_support::MakeCanvas();
        engine::SceneObject* base =
            testing_support::MakeWidget(*canvas, "Base", {400, 300}, {200, 200});
        engine::SceneObject* knob =
            testing_support::MakeWidget(*base, "Knob", {400, 300}, {60, 60});
        // Zero relative to the parent puts the knob in the middle of the base, which is its rest
        // position.
        knob->GetComponent<RectTransform>()->anchoredPosition = Vector2(0.0f);
        // The knob lies over the centre, where every drag begins. It must let the pointer through
        // so that the press lands on the base, which carries the joystick.
        knob->GetComponent<engine::Image>()->raycastTarget = false;
        joystick = base->AddComponent<VELK_UI_Joystick>();
        joystick->backgroundSprite = base->GetComponent<RectTransform>();
        joystick->handleSprite = knob->GetComponent<RectTransform>();
        Tick();  // starts: takes the base's screen point
    }
    void DragTo(Vector2 p) {
        UIEvents::PointerDown(Vector2(400.0f, 300.0f));
        UIEvents::PointerMove(p);
    }
    Vector2 Knob() const { return joystick->handleSprite->anchoredPosition; }

    VELK_UI_Joystick* joystick = nullptr;
};

TEST_F(UIJoystick, DragGivesTheDirectionScaledByTheRadiusAndNeverLongerThanOne) {
    EXPECT_EQ(joystick->joystickPosition, Vector2(400.0f, 300.0f));
    struct Case {
        Vector2 pointer, input;
    };
    // At (450, 270) the offset is (50, -30), and dividing by 100 gives (0.5, -0.3). At (700, 700)
    // the offset is (300, 400), which becomes (3, 4) with length 5 and is shortened to (0.6, 0.8),
    // keeping its direction.
    const Case cases[] = {
        {{450, 270}, {0.5f, -0.3f}},
        {{400, 400}, {0.0f, 1.0f}},  // on the edge
        {{600, 300}, {1.0f, 0.0f}},  // twice the radius
        {{700, 700}, {0.6f, 0.8f}},  // far out, diagonally
    };
    for (const Case& c : cases) {
        DragTo(c.pointer);
        EXPECT_NEAR(joystick->inputVector.x, c.input.x, 1e-5f) << c.pointer.x << "," << c.pointer.y;
        EXPECT_NEAR(joystick->inputVector.y, c.input.y, 1e-5f) << c.pointer.x << "," << c.pointer.y;
        EXPECT_NEAR(Knob().x, c.input.x * 100.0f, 1e-3f);
        EXPECT_NEAR(Knob().y, c.input.y * 100.0f, 1e-3f);
        EXPECT_EQ(joystick->inputHorizontal(), joystick->inputVector.x);
        EXPECT_EQ(joystick->inputVertical(), joystick->inputVector.y);
        UIEvents::PointerUp();
        EXPECT_EQ(joystick->inputVector, Vector2(0.0f)) << "let go: back to the centre";
        EXPECT_EQ(Knob(), Vector2(0.0f));
    }
}

TEST_F(UIJoystick, DisablingRecentres) {
    DragTo({600, 300});
    // The pointer is still down, so the reset has to come from the disabling itself.
    joystick->SetEnabled(false);
    EXPECT_EQ(joystick->inputVector, Vector2(0.0f));
    EXPECT_EQ(Knob(), Vector2(0.0f));
}

}  // namespace
