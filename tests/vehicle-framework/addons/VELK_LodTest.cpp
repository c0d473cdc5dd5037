#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "tests/vehicle-framework/addons/AddonFixture.h"
#include "vehicle-framework/addons/VELK_Damage.h"
#include "vehicle-framework/addons/VELK_Lod.h"
#include "vehicle-framework/addons/VELK_Particles.h"
#include "vehicle-framework/addons/VELK_WheelBlur.h"
#include "vehicle-framework/audio/VELK_Audio.h"
#include "vehicle-framework/core/VELK_SceneManager.h"
#include "vehicle-framework/vehicle/VELK_AeroDynamics.h"
#include "vehicle-framework/vehicle/VELK_Lights.h"
#include "vehicle-framework/vehicle/VELK_Stability.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

class Lod : public testing_support::AddonFixture {
protected:
    void Make(bool withBlur = true) {
        MakeAddonCar(FourWheels(), [&](SceneObject& root, VELK_OtherAddons& holder) {
            aero = At(root, "Aero")->AddComponent<VELK_AeroDynamics>();
            stability = At(root, "Stability")->AddComponent<VELK_Stability>();
            lights = At(root, "Lights")->AddComponent<VELK_Lights>();
            audio = At(root, "Audio")->AddComponent<VELK_Audio>();
            damage = At(root, "Damage")->AddComponent<VELK_Damage>();
            particles = At(root, "Particles")->AddComponent<VELK_Particles>();
            if (withBlur) blur = At(holder.object(), "Blur")->AddComponent<VELK_WheelBlur>();
            lod = At(root, "Lod")->AddComponent<VELK_Lod>();
        });
    }
    void CameraAt(float distance) {
        if (!camera) {
            VELK_SceneManager::Instance();
            SceneObject* object = SceneObject::Create("Main Camera");
            object->SetTag("MainCamera");
            camera = object->AddComponent<engine::Camera>();
        }
        camera->transform().SetPosition(Vector3(0.0f, 0.0f, distance));
        Tick();
    }
    bool PartsOn() const {
        bool wheelsOn = true;
        for (VELK_WheelCollider* wheel : wheels)
            wheelsOn = wheelsOn && wheel->alignWheels && wheel->drawSkid;
        return wheelsOn && lights->enabled() && audio->enabled() && aero->enabled() &&
               stability->enabled() && damage->enabled() && particles->enabled() &&
               (!blur || blur->enabled());
    }
    bool PartsOff() const {
        for (VELK_WheelCollider* wheel : wheels)
            if (wheel->alignWheels || wheel->drawSkid) return false;
        return !lights->enabled() && !aero->enabled() && !stability->enabled() &&
               !damage->enabled() && !particles->enabled() && (!blur || !blur->enabled());
    }

    VELK_AeroDynamics* aero = nullptr;
    VELK_Stability* stability = nullptr;
    VELK_Lights* lights = nullptr;
    VELK_Audio* audio = nullptr;
    VELK_Damage* damage = nullptr;
    VELK_Particles* particles = nullptr;
    VELK_WheelBlur* blur = nullptr;
    VELK_Lod* lod = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(Lod, EachLevelAtItsDistanceBandForTheFactorsRange) {
    Make();
    struct Case {
        float lodFactor, distance;
        int level;
    };
    const Case cases[] = {
        {0.8f, 63.8f, 0}, {0.8f, 63.9f, 1},  {0.8f, 76.7f, 2},  {0.8f, 95.8f, 2},
        {0.8f, 95.9f, 3}, {0.1f, 24.9f, 0},  {0.0f, 25.1f, 1},  {0.1f, 37.6f, 3},
        {1.0f, 74.9f, 0}, {2.0f, 112.4f, 2}, {2.0f, 112.6f, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lodFactor << " at " << c.distance);
        lod->lodFactor = c.lodFactor;
        CameraAt(c.distance);
        EXPECT_EQ(lod->GetLODLevel(), c.level);
        EXPECT_EQ(lod->currentLODLevel, c.level);
    }
}

TEST_F(Lod, FarLevelsSwitchThePartsOffAndNearOnesBackOn) {
    Make();
    Tick();
    EXPECT_EQ(lod->currentLODLevel, 0);  // no main camera yet
    EXPECT_TRUE(PartsOn());
    CameraAt(70.0f);
    EXPECT_EQ(lod->currentLODLevel, 1);
    EXPECT_TRUE(PartsOff());
    EXPECT_TRUE(audio->enabled());  // still heard at level 1
    CameraAt(200.0f);
    EXPECT_TRUE(PartsOff());
    EXPECT_FALSE(audio->enabled());
    CameraAt(10.0f);
    EXPECT_TRUE(PartsOn());

    lod->forceToLatestLevel = true;
    CameraAt(10.0f);
    EXPECT_EQ(lod->currentLODLevel, 2);
    EXPECT_TRUE(PartsOff());
    lod->forceToFirstLevel = true;
    CameraAt(200.0f);
    EXPECT_EQ(lod->currentLODLevel, 0);
    EXPECT_TRUE(PartsOn());
}

TEST_F(Lod, AVehicleWithoutWheelBlurSwitchesTheRest) {
    Make(false);
    CameraAt(80.0f);
    EXPECT_TRUE(PartsOff());
    CameraAt(1.0f);
    EXPECT_TRUE(PartsOn());
}

}  // namespace
