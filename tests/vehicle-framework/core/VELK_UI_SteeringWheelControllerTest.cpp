/*
 * Turns an on-screen steering wheel by moving a pointer round its centre, and checks the wheel
 * angle, the input derived from it and the roll of the picture. Pointer events only record the
 * touch, and the following frame applies it, so a move needs a tick before its result can be read.
 * Clockwise is positive, and the angle stops at a lock of 270 degrees, where the input is 1.
 * Letting go after a drag springs the wheel back over several frames.
 */
#include "vehicle-framework/core/VELK_UI_SteeringWheelController.h"

#include <gtest/gtest.h>

#include "engine/math/Conventions.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/UIEvents.h"
#include "tests/support/UIWidgets.h"
#include "tests/support/VehicleFixture.h"

namespace {

using engine::LogLevel;
using engine::SceneObject;
using engine::UIEvents;
using engine::Vector2;

// A wheel centred at (400, 300); the pointer goes round it at 100 px.
class SteeringWheel : public testing_support::VehicleFixture {
protected:
    void SetUp() override {
        VehicleFixture::SetUp();
        canvas = testing_support::MakeCanvas();
    }
    VELK_UI_SteeringWheelController* MakeWheel(bool canvasGroup = true, bool trigger = true) {
        SceneObject* o = testing_support::MakeWidget(*canvas, "Wheel", {400, 300}, {200, 200});
        if (canvasGroup) o->AddComponent<engine::CanvasGroup>();
        if (trigger) o->AddComponent<engine::EventTrigger>();
        // Added last, because the controller checks for its parts as it is added; the errors for
        // missing ones are logged without a frame in between.
        return o->AddComponent<VELK_UI_SteeringWheelController>();
    }
    // Each move is followed by a frame, in which the wheel follows the touch.
    void Move(Vector2 p) {
        UIEvents::PointerMove(p);
        Tick();
    }
    // Euler angles run from 0 to 360 and grow anticlockwise, so a wheel turned 90 degrees
    // clockwise reads 270.
    static float PictureRoll(const VELK_UI_SteeringWheelController& wheel) {
        return engine::EulerAngles(wheel.steeringWheelRect->transform().Rotation()).z;
    }

    static constexpr Vector2 kAbove{400, 400}, kRight{500, 300}, kLeft{300, 300};
    SceneObject* canvas = nullptr;
};

TEST_F(SteeringWheel, QuarterTurnClockwiseGivesAThirdOfTheLock) {
    VELK_UI_SteeringWheelController* wheel = MakeWheel();
    EXPECT_EQ(wheel->steeringWheelCenter, Vector2(400.0f, 300.0f));
    UIEvents::PointerDown(kAbove);
    EXPECT_TRUE(wheel->IsPressed());
    Move(kRight);
    EXPECT_NEAR(wheel->steeringWheelAngle, 90.0f, 1e-3f);
    // 90 / 270 is 0.3333, and the input is rounded to two decimals.
    EXPECT_FLOAT_EQ(wheel->input, 0.33f);
    EXPECT_NEAR(PictureRoll(*wheel), 270.0f, 1e-3f) << "turned clockwise on the screen";

    // On round past the lock: it stops there.
    Move({401, 200});
    Move(kLeft);
    // The figures fit a touch measured as an unsigned angle from straight up: 179.43 at (401, 200)
    // and 90 on the left. The change of 89.43 added to 179.43 gives 268.85, and the 1.15 degrees
    // spent crossing the bottom are not counted.
    EXPECT_NEAR(wheel->steeringWheelAngle, 268.85f, 1e-2f);
    Move({399, 400});
    // This move would add another 89.43 degrees and reach about 358, so the exact 270 comes from
    // the clamp.
    EXPECT_EQ(wheel->steeringWheelAngle, 270.0f);
    EXPECT_EQ(wheel->input, 1.0f);
}

TEST_F(SteeringWheel, TurningAnticlockwiseGoesNegative) {
    VELK_UI_SteeringWheelController* wheel = MakeWheel();
    UIEvents::PointerDown(kAbove);
    Move(kLeft);
    EXPECT_NEAR(wheel->steeringWheelAngle, -90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(wheel->input, -0.33f);
    // Inside the dead zone the touch turns nothing.
    Move({402, 301});
    // The touch at (402, 301) is only about 2.2 px from the centre, where a small movement would
    // mean a large change of direction.
    EXPECT_NEAR(wheel->steeringWheelAngle, -90.0f, 1e-3f);
}

TEST_F(SteeringWheel, LetGoItSpringsBackAndSnapsToStraightWhenClose) {
    VELK_UI_SteeringWheelController* wheel = MakeWheel();
    UIEvents::PointerDown(kAbove);
    // An offset of 70.71 on both axes is 45 degrees at a distance of 100 px. The move also turns
    // the press into a drag, which the release needs in order to end the hold.
    Move({470.71f, 370.71f});
    EXPECT_NEAR(wheel->steeringWheelAngle, 45.0f, 1e-2f);
    UIEvents::PointerUp();
    EXPECT_FALSE(wheel->IsPressed()) << "the drag ended";
    // 20 × 100 degrees a second: 33.3 in a 1/60 s frame.
    Tick();
    // This leaves 11.67 degrees, below the limit of 20, which is why the next frame goes straight
    // to zero.
    EXPECT_NEAR(wheel->steeringWheelAngle, 45.0f - 33.333f, 1e-2f);
    const float roll = PictureRoll(*wheel);
    Tick();
    EXPECT_EQ(wheel->steeringWheelAngle, 0.0f) << "under 20 degrees left: straight at once";
    EXPECT_EQ(wheel->input, 0.0f);
    EXPECT_EQ(PictureRoll(*wheel), roll) << "the picture turns on the next frame";
    Tick();
    EXPECT_NEAR(PictureRoll(*wheel), 0.0f, 1e-3f);
}

TEST_F(SteeringWheel, ATapWithoutADragKeepsTheWheelHeld) {
    VELK_UI_SteeringWheelController* wheel = MakeWheel();
    UIEvents::PointerDown(kAbove);
    UIEvents::PointerUp();
    // The hold ends with a drag, not with the release alone, so after a tap it lasts until the
    // component is disabled.
    EXPECT_TRUE(wheel->IsPressed());
    wheel->SetEnabled(false);
    EXPECT_FALSE(wheel->IsPressed());
    EXPECT_EQ(wheel->input, 0.0f);
}

TEST_F(SteeringWheel, WithoutItsCanvasGroupThePictureIsHidden) {
    VELK_UI_SteeringWheelController* wheel = MakeWheel(false);
    Tick();
    EXPECT_FALSE(wheel->object().ActiveSelf());
}

TEST_F(SteeringWheel, WithoutImageOrTriggerItLogsAndStaysInert) {
    // Built by hand, since a widget from the helper would come with an Image.
    SceneObject* bare = SceneObject::Create("Bare");
    bare->transform().SetParent(&canvas->transform());
    auto* noImage = bare->AddComponent<VELK_UI_SteeringWheelController>();
    EXPECT_EQ(log.CountContaining("has no Image"), 1);

    VELK_UI_SteeringWheelController* noTrigger = MakeWheel(true, false);
    EXPECT_EQ(log.CountContaining("has no EventTrigger"), 1);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 2);

    UIEvents::PointerDown(kAbove);
    Move(kRight);
    UIEvents::PointerUp();
    Tick();
    EXPECT_EQ(noImage->input, 0.0f);
    EXPECT_EQ(noTrigger->input, 0.0f);
    EXPECT_FALSE(noTrigger->IsPressed());
    // Both components stay enabled: a missing part makes them ignore input, it does not switch
    // them off.
    EXPECT_TRUE(noImage->enabled());
    EXPECT_TRUE(noTrigger->enabled());
}

TEST_F(SteeringWheel, TouchesAfterTheWheelIsGoneReachNothing) {
    VELK_UI_SteeringWheelController* wheel = MakeWheel();
    // Taken before the destruction, as the component may not be used afterwards to reach its
    // object.
    SceneObject& object = wheel->object();
    engine::Destroy(wheel);
    Tick();
    // The EventTrigger outlives the wheel and still receives these events, so a callback left
    // behind in it would run on a destroyed component.
    UIEvents::PointerDown(kAbove);
    UIEvents::PointerMove(kRight);
    UIEvents::PointerUp();
    EXPECT_NE(object.GetComponent<engine::EventTrigger>(), nullptr);
}

}  // namespace
