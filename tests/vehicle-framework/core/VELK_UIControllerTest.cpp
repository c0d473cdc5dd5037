/*
 * Drives an on-screen pedal with simulated pointer events and checks the input value it builds up.
 * Holding raises the value frame by frame, releasing lowers it, and a blocked button or a disabled
 * component sets it to zero at once.
 */
#include "vehicle-framework/core/VELK_UIController.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/UIEvents.h"
#include "tests/support/UIWidgets.h"
#include "tests/support/VehicleFixture.h"

namespace {

using engine::UIEvents;

class UIController : public testing_support::VehicleFixture {
protected:
    void SetUp() override {
        VehicleFixture::SetUp();
        engine::SceneObject* canvas = testing_support::MakeCanvas();
        engine::SceneObject* pedal = testing_support::MakeWidget(*canvas, "Gas", {600, 150});
        button = pedal->AddComponent<engine::Button>();
        // The Button is already on the object when the controller is added, and the controller
        // picks it up without being given it.
        controller = pedal->AddComponent<VELK_UIController>();
    }

    engine::Button* button = nullptr;
    VELK_UIController* controller = nullptr;
};

TEST_F(UIController, RampsUpWhileHeldAndDownWhenReleased) {
    EXPECT_EQ(controller->button.Get(), button);
    UIEvents::PointerDown(*controller);
    EXPECT_TRUE(controller->isPressing);
    // Full travel takes 0.2 s, or 5 per second, so 6 frames of 1/60 s give 0.5.
    Tick(6);
    EXPECT_NEAR(controller->input, 0.5f, 1e-5f);
    Tick(6);
    EXPECT_NEAR(controller->input, 1.0f, 1e-5f) << "0.2 s from 0 to 1 with the defaults";
    Tick();
    EXPECT_EQ(controller->input, 1.0f);

    UIEvents::PointerUp();
    EXPECT_FALSE(controller->isPressing);
    Tick(3);
    EXPECT_NEAR(controller->input, 0.75f, 1e-5f);
    // Ten frames would take off about 0.83 from 0.75, so the exact zero shows that the value is
    // clamped.
    Tick(10);
    EXPECT_EQ(controller->input, 0.0f);
}

TEST_F(UIController, ANonInteractableButtonDropsToZeroAtOnce) {
    UIEvents::PointerDown(*controller);
    Tick(12);
    button->interactable = false;
    Tick();
    EXPECT_EQ(controller->input, 0.0f);
    EXPECT_FALSE(controller->isPressing);

    // Disabling zeroes it too.
    button->interactable = true;
    UIEvents::PointerDown(*controller);
    Tick(6);
    controller->SetEnabled(false);
    EXPECT_EQ(controller->input, 0.0f);
    EXPECT_FALSE(controller->isPressing);
}

}  // namespace
