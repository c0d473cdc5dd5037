#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "tests/vehicle-framework/addons/AddonFixture.h"
#include "vehicle-framework/addons/VELK_PoliceLights.h"

namespace {

using engine::Light;
using engine::SceneObject;

class PoliceLights : public testing_support::AddonFixture {
protected:
    void SetUp() override {
        AddonFixture::SetUp();
        MakeAddonCar({}, [&](SceneObject& root, VELK_OtherAddons&) {
            police = At(root, "Siren")->AddComponent<VELK_PoliceLights>();
            red = At(root, "Red")->AddComponent<Light>();
            blue = At(root, "Blue")->AddComponent<Light>();
            // Empty entries are skipped.
            police->redLights = {red, nullptr};
            police->blueLights = {nullptr, blue};
        });
        red->intensity = blue->intensity = 0.5f;
    }

    // Frames of 1/64 s, exact in binary, so game time lands on the times asked for.
    static constexpr float kTick = 1.0f / 64.0f;
    void RunTo(double time) {
        while (engine::Time::TimeSinceStartPrecise() < time - 1e-9) Tick(1, kTick);
    }

    VELK_PoliceLights* police = nullptr;
    Light* red = nullptr;
    Light* blue = nullptr;
};

TEST_F(PoliceLights, RedFlashesInEvenSecondsAndBlueInOddOnesOneTickInThree) {
    police->SetSiren(true);
    struct Case {
        double time;
        int red;  // +1 rose this frame, -1 fell, 0 untouched
        int blue;
    };
    const Case cases[] = {
        {2.25, +1, 0},     // s = 2, k = 45
        {2.50, -1, -1},    // k = 50
        {3.00, -1, +1},    // s = 3, k = 60
        {3.0625, -1, -1},  // k = 61
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        RunTo(c.time - kTick);
        red->intensity = blue->intensity = 0.5f;
        Tick(1, kTick);
        auto moved = [](float intensity) {
            return intensity > 0.5f ? 1 : intensity < 0.5f ? -1 : 0;
        };
        EXPECT_EQ(moved(red->intensity), c.red);
        EXPECT_EQ(moved(blue->intensity), c.blue);
    }
}

TEST_F(PoliceLights, SwitchedOffBothGroupsFadeOut) {
    police->SetSiren(true);
    RunTo(1.0);
    police->SetSiren(false);
    red->intensity = blue->intensity = 1.0f;
    // At 60 frames a second each frame closes five sixths of the gap.
    Tick(1, 1.0f / 60.0f);
    EXPECT_NEAR(red->intensity, 1.0f / 6.0f, 1e-5f);
    Tick(5, 1.0f / 60.0f);
    EXPECT_LT(red->intensity, 1e-4f);
    EXPECT_LT(blue->intensity, 1e-4f);
}

}  // namespace
