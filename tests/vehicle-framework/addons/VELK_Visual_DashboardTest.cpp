#include <gtest/gtest.h>

#include "engine/math/Conventions.h"
#include "engine/ui/Text.h"
#include "tests/support/ControllerHold.h"
#include "tests/vehicle-framework/addons/AddonFixture.h"
#include "vehicle-framework/addons/VELK_Visual_Dashboard.h"
#include "vehicle-framework/vehicle/VELK_Lights.h"

namespace {

using engine::AngleAxis;
using engine::Quaternion;
using engine::QuaternionAngle;
using engine::SceneObject;
using engine::Vector3;
using testing_support::ControllerHold;

class Dashboard : public testing_support::AddonFixture {
protected:
    void Make(Quaternion wheelRest = engine::IdentityRotation()) {
        MakeAddonCar({}, [&](SceneObject& root, VELK_OtherAddons& holder) {
            hold = root.AddComponent<ControllerHold>();
            SceneObject* cockpit = At(root, "Cockpit");
            wheel = &At(*cockpit, "SteeringWheel")->transform();
            wheel->SetLocalRotation(wheelRest);
            rpmNeedle = At(*cockpit, "RPM");
            rpmNeedle->transform().SetLocalRotation(engine::Euler({0.0f, 0.0f, 30.0f}));
            label = At(*cockpit, "Label")->AddComponent<engine::Text>();
            dashboard = At(holder.object(), "Dashboard")->AddComponent<VELK_Visual_Dashboard>();
            dashboard->steeringWheel = wheel;
            dashboard->rPMDial.dial = rpmNeedle;
            dashboard->rPMDial.text = label;
        });
    }

    ControllerHold* hold = nullptr;
    engine::Transform* wheel = nullptr;
    SceneObject* rpmNeedle = nullptr;
    engine::Text* label = nullptr;
    VELK_Visual_Dashboard* dashboard = nullptr;
};

TEST_F(Dashboard, TheRpmNeedleTurnsBackFromItsRestRotationAndTheLabelShowsTheValue) {
    Make();
    hold->Set(&VELK_CarController::engineRPM, 3000.0f);
    Tick();
    const Quaternion expected =
        engine::Euler({0.0f, 0.0f, 30.0f}) * AngleAxis(-150.0f, Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_LT(QuaternionAngle(rpmNeedle->transform().LocalRotation(), expected), 0.01f);
    EXPECT_EQ(label->text, "3000");
}

TEST_F(Dashboard, TheSteeringWheelClosesAQuarterOfTheGapEachFrame) {
    Make();
    hold->Set(&VELK_CarController::steerAngle, 10.0f);
    Tick(1, 1.0f / 60.0f);
    // Aimed at 30 degrees about -z; 5 × 3 / 60 of the way in one frame.
    const Quaternion target = AngleAxis(30.0f, Vector3(0.0f, 0.0f, -1.0f));
    EXPECT_NEAR(QuaternionAngle(wheel->LocalRotation(), engine::IdentityRotation()), 7.5f, 0.01f);
    Tick(120, 1.0f / 60.0f);
    EXPECT_LT(QuaternionAngle(wheel->LocalRotation(), target), 0.01f);
}

TEST_F(Dashboard, ARestRotationIsTakenOnceWhetherOrNotItIsTheIdentity) {
    struct Case {
        const char* name;
        Quaternion rest;
    };
    const Case cases[] = {{"identity", engine::IdentityRotation()},
                          {"tilted", engine::Euler({20.0f, 0.0f, 0.0f})}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(c.rest);
        hold->Set(&VELK_CarController::steerAngle, 20.0f);
        Tick(30);
        // Centred again, the wheel comes back to where it was authored, not to a turned pose.
        hold->Clear();
        hold->Set(&VELK_CarController::steerAngle, 0.0f);
        Tick(120);
        EXPECT_LT(QuaternionAngle(wheel->LocalRotation(), c.rest), 0.01f);
    }
}

TEST_F(Dashboard, CabinLightsFollowTheLowBeamsOnlyWithALightsPart) {
    engine::Light* cabin = nullptr;
    VELK_Lights* lights = nullptr;
    auto make = [&](bool withLights) {
        MakeAddonCar({}, [&](SceneObject& root, VELK_OtherAddons& holder) {
            if (withLights) lights = At(root, "Lights")->AddComponent<VELK_Lights>();
            cabin = At(root, "Cabin")->AddComponent<engine::Light>();
            cabin->intensity = 0.3f;
            cabin->SetEnabled(false);
            dashboard = At(holder.object(), "Dashboard")->AddComponent<VELK_Visual_Dashboard>();
            VELK_Visual_Dashboard::InteriorLight light;
            light.lightSource = cabin;
            light.intensity = 0.8f;
            light.renderMode = engine::LightRenderMode::ForcePixel;
            dashboard->interiorLights.push_back(light);
        });
        Tick();
    };
    make(false);
    EXPECT_FALSE(cabin->enabled());
    EXPECT_FLOAT_EQ(cabin->intensity, 0.3f);
    EXPECT_EQ(cabin->renderMode, engine::LightRenderMode::ForcePixel);

    make(true);
    EXPECT_TRUE(cabin->enabled());
    EXPECT_EQ(cabin->intensity, 0.0f);
    lights->lowBeamHeadlights = true;
    Tick();
    EXPECT_FLOAT_EQ(cabin->intensity, 0.8f);
}

}  // namespace
