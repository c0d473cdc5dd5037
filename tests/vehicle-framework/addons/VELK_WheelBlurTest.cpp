#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "tests/vehicle-framework/addons/AddonFixture.h"
#include "vehicle-framework/addons/VELK_WheelBlur.h"

namespace {

using engine::SceneObject;

class WheelBlur : public testing_support::AddonFixture {
protected:
    void Make(const std::vector<WheelSheet>& sheets) {
        MakeAddonCar(sheets, [&](SceneObject&, VELK_OtherAddons& holder) {
            blur = At(holder.object(), "Blur")->AddComponent<VELK_WheelBlur>();
        });
        Tick();
    }
    // Spins a wheel in the air to at least `rpm`, then lets it run free.
    void SpinTo(VELK_WheelCollider& wheel, float rpm) {
        for (int i = 0; i < 2000 && wheel.WheelCollider()->rpm() < rpm; ++i) {
            wheel.AddMotorTorque(2000.0f);
            Tick();
        }
    }
    static float Shown(const VELK_WheelBlur::Wheel& entry) {
        return entry.blurredWheel->material()->GetFloat("_BlurIntensity");
    }

    VELK_WheelBlur* blur = nullptr;
};

TEST_F(WheelBlur, OneDiscPerWheelAndNoneWithoutWheels) {
    Make(FourWheels());
    ASSERT_EQ(blur->wheelBlurRenderers.size(), 4u);
    for (const VELK_WheelBlur::Wheel& entry : blur->wheelBlurRenderers) {
        ASSERT_TRUE(entry.blurredWheel);
        EXPECT_EQ(entry.blurredWheel->transform().Parent()->Parent(), &blur->transform());
    }

    // Made again, the old discs go and new ones take their place.
    std::set<const engine::MeshRenderer*> old;
    for (const auto& entry : blur->wheelBlurRenderers) old.insert(entry.blurredWheel.Get());
    blur->CreateRenderers();
    Tick();
    EXPECT_EQ(blur->transform().Children().size(), 4u);
    for (const auto& entry : blur->wheelBlurRenderers)
        EXPECT_EQ(old.count(entry.blurredWheel.Get()), 0u);

    Make({});
    EXPECT_TRUE(blur->wheelBlurRenderers.empty());
    EXPECT_TRUE(blur->transform().Children().empty());
    Tick(3);
}

TEST_F(WheelBlur, IntensityFollowsWheelSpeedUncappedAndSmoothedByAThirdPerFrame) {
    Make(FourWheels());
    VELK_WheelCollider& wheel = *wheels[0];
    SpinTo(wheel, 4000.0f);
    Tick(60);
    const float rpm = wheel.WheelCollider()->rpm();
    ASSERT_GT(rpm, 4000.0f);
    const VELK_WheelBlur::Wheel& entry = blur->wheelBlurRenderers[0];
    EXPECT_NEAR(blur->blurIntensity[0], rpm / 2000.0f, 1e-3f);
    EXPECT_GT(blur->blurIntensity[0], 2.0f);
    EXPECT_FLOAT_EQ(Shown(entry), blur->blurIntensity[0]);
    // A still wheel shows no blur.
    EXPECT_FLOAT_EQ(blur->blurIntensity[1], 0.0f);

    // At 60 frames a second with smoothness 20, a frame closes a third of the gap.
    blur->blurIntensity[0] = 0.0f;
    Tick(1, 1.0f / 60.0f);
    EXPECT_NEAR(blur->blurIntensity[0], wheel.WheelCollider()->rpm() / 2000.0f / 3.0f, 1e-3f);

    // Switched off, each disc is back at rest: unspun and unblurred.
    blur->SetEnabled(false);
    EXPECT_EQ(blur->wheelBlurRenderers[0].wheelRPM, 0.0f);
    EXPECT_EQ(Shown(blur->wheelBlurRenderers[0]), 0.0f);
}

TEST_F(WheelBlur, AWheelWithoutAModelIsSkipped) {
    std::vector<WheelSheet> sheets = FourWheels();
    sheets[1].withModel = false;
    Make(sheets);
    ASSERT_EQ(blur->wheelBlurRenderers.size(), 4u);
    SpinTo(*wheels[0], 1000.0f);
    Tick(30);
    EXPECT_GT(blur->blurIntensity[0], 0.4f);
    EXPECT_EQ(blur->blurIntensity[1], 0.0f);
    blur->SetEnabled(false);
    blur->SetEnabled(true);
    EXPECT_TRUE(blur->enabled());
}

}  // namespace
