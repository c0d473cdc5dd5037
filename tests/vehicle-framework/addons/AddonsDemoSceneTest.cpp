#include <gtest/gtest.h>

#include <cmath>

#include "content/AddonsDemo.h"
#include "content/Scenes.h"
#include "engine/core/Runtime.h"
#include "engine/render/Light.h"
#include "tests/support/VehicleFixture.h"
#include "vehicle-framework/addons/VELK_BodyTilt.h"
#include "vehicle-framework/addons/VELK_FuelTank.h"
#include "vehicle-framework/addons/VELK_PoliceLights.h"
#include "vehicle-framework/addons/VELK_TrailerAttacher.h"
#include "vehicle-framework/addons/VELK_TruckTrailer.h"
#include "vehicle-framework/addons/VELK_WheelBlur.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_OtherAddons.h"

namespace {

class AddonsDemoScene : public testing_support::VehicleFixture {
protected:
    void SetUp() override {
        VehicleFixture::SetUp();
        content::RegisterScenes(rt());
    }
};

// The police car pulls away with the trailer on its hitch and its lamps flashing.
TEST_F(AddonsDemoScene, ThePoliceCarTowsItsTrailerWithTheSirenOn) {
    ASSERT_TRUE(rt().HasScene(content::kAddonsDemoSceneName));
    rt().LoadScene(content::kAddonsDemoSceneName);
    Tick(3);
    auto* car = engine::FindObjectOfType<VELK_CarController>();
    auto* trailer = engine::FindObjectOfType<VELK_TruckTrailer>();
    ASSERT_NE(car, nullptr);
    ASSERT_NE(trailer, nullptr);
    VELK_OtherAddons* addons = car->OtherAddonsManager();
    ASSERT_NE(addons, nullptr);
    // The add-ons share the holder the reference car brings.
    EXPECT_EQ(car->GetComponentsInChildren<VELK_OtherAddons>(true).size(), 1u);
    ASSERT_NE(addons->TrailAttacher(), nullptr);
    EXPECT_NE(addons->BodyTilt(), nullptr);
    EXPECT_NE(addons->FuelTank(), nullptr);
    ASSERT_NE(addons->WheelBlur(), nullptr);
    EXPECT_EQ(addons->WheelBlur()->wheelBlurRenderers.size(), 4u);
    EXPECT_EQ(trailer->carController.Get(), car);
    EXPECT_EQ(addons->TrailAttacher()->attachedTrailer.Get(), trailer);

    float brightest = 0.0f;
    const float trailerStart = trailer->transform().Position().z;
    for (int frame = 0; frame < 600; ++frame) {
        car->throttleInput_P = 0.6f;
        Tick();
        for (const auto& lamp : engine::FindObjectOfType<VELK_PoliceLights>()->redLights)
            brightest = std::max(brightest, lamp->intensity);
    }
    EXPECT_GT(brightest, 0.5f);
    EXPECT_GT(car->speed, 20.0f);
    // Still on the hitch, a trailer length behind.
    EXPECT_GT(trailer->transform().Position().z - trailerStart, 30.0f);
    EXPECT_NEAR(car->transform().Position().z - trailer->transform().Position().z, 5.5f, 0.5f);
    EXPECT_TRUE(std::isfinite(trailer->transform().Position().y));
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
}

}  // namespace
