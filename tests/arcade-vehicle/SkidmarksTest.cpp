#include <gtest/gtest.h>

#include "arcade-vehicle/MarvekVehicleController.h"
#include "arcade-vehicle/Skidmarks.h"
#include "arcade-vehicle/TireSmoke.h"
#include "arcade-vehicle/WheelSkid.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "tests/arcade-vehicle/ArcadeFixture.h"

namespace {

using engine::Vector3;
using Tevrin::Skidmarks;

const Vector3 kUp(0.0f, 1.0f, 0.0f);

class ArcadeSkidmarks : public arcade_testing::ArcadeFixture {
protected:
    Skidmarks* MakeMarks(Vector3 at = Vector3(0.0f)) {
        engine::SceneObject* object = engine::SceneObject::Create("Marks");
        object->transform().SetPosition(at);
        auto* marks = object->AddComponent<Skidmarks>();
        Tick();
        return marks;
    }
};

TEST_F(ArcadeSkidmarks, OpacitySetsTheMarkAlphaAndNothingIsLaidWithout) {
    struct Case {
        float opacity;
        int alpha;  // -1: nothing added
    };
    const Case cases[] = {{0.5f, 127},  {1.0f, 255}, {1.5f, 255},
                          {0.001f, -1}, {0.0f, -1},  {-0.1f, -1}};
    Skidmarks* marks = MakeMarks();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.opacity);
        const int before = marks->markIndex;
        const int slot = marks->AddSkidMark(Vector3(0.0f), kUp, k.opacity, -1);
        if (k.alpha < 0) {
            EXPECT_EQ(slot, -1);
            EXPECT_EQ(marks->markIndex, before);
        } else {
            ASSERT_EQ(slot, before);
            EXPECT_EQ(marks->skidmarks[slot].Colour, engine::Color32(0, 0, 0, k.alpha));
        }
    }
    EXPECT_EQ(marks->AddSkidMark(Vector3(0.0f), kUp, engine::Color32(0, 0, 0, 0), -1), -1);
}

TEST_F(ArcadeSkidmarks, AMarkIsDrawnAsQuadsBetweenTheSectionsEdges) {
    Skidmarks* marks = MakeMarks(Vector3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(marks->transform().Position(), Vector3(0.0f)) << "built in world coordinates";

    const int first = marks->AddSkidMark(Vector3(0.0f), kUp, 1.0f, -1);
    EXPECT_EQ(marks->skidmarks[first].LastIndex, -1);
    EXPECT_EQ(marks->AddSkidMark(Vector3(0.0f, 0.0f, 0.2f), kUp, 1.0f, first), first)
        << "closer than 0.25 m: nothing added";
    const int second = marks->AddSkidMark(Vector3(0.0f, 0.0f, 0.5f), kUp, 1.0f, first);
    ASSERT_EQ(second, 1);
    EXPECT_EQ(marks->skidmarks[second].LastIndex, first);

    // Width 0.5 across the direction of travel; left is -x, 0.02 m off the ground.
    const int v = second * 4;
    EXPECT_EQ(marks->vertices[v + 0], Vector3(-0.25f, 0.02f, 0.0f));
    EXPECT_EQ(marks->vertices[v + 1], Vector3(0.25f, 0.02f, 0.0f));
    EXPECT_EQ(marks->vertices[v + 2], Vector3(-0.25f, 0.02f, 0.5f));
    EXPECT_EQ(marks->vertices[v + 3], Vector3(0.25f, 0.02f, 0.5f));
    EXPECT_EQ(marks->skidmarks[first].Tangent, engine::Vector4(-1.0f, 0.0f, 0.0f, 1.0f))
        << "a mark's first section takes its successor's direction";
    const std::vector<int> quad(marks->triangles.begin() + 6, marks->triangles.begin() + 12);
    EXPECT_EQ(quad, (std::vector<int>{4, 6, 5, 6, 7, 5}));

    // A jump of more than about 0.79 m starts a new mark, which draws nothing yet.
    const int jumped = marks->AddSkidMark(Vector3(0.0f, 0.0f, 1.5f), kUp, 1.0f, second);
    EXPECT_EQ(marks->skidmarks[jumped].LastIndex, -1);
    EXPECT_EQ(marks->triangles[jumped * 6 + 1], 0);

    EXPECT_EQ(marks->marksMesh->vertexCount(), 0) << "uploaded after the frame";
    Tick();
    const engine::Mesh& mesh = *marks->mf->sharedMesh();
    EXPECT_EQ(mesh.vertexCount(), Skidmarks::MaxSkidMarks * 4);
    EXPECT_EQ(mesh.vertices()[v + 3], Vector3(0.25f, 0.02f, 0.5f));
    EXPECT_FLOAT_EQ(mesh.colors()[v].a, 1.0f);
    EXPECT_TRUE(mesh.HasFixedBounds());
    EXPECT_EQ(mesh.bounds().extents, Vector3(5000.0f));
}

TEST_F(ArcadeSkidmarks, TheRingOverwritesItsOldestSlots) {
    Skidmarks* marks = MakeMarks();
    int last = -1;
    for (int i = 0; i < Skidmarks::MaxSkidMarks; ++i)
        last = marks->AddSkidMark(Vector3(0.0f, 0.0f, 0.5f * i), kUp, 1.0f, last);
    EXPECT_EQ(last, 2047);
    const int wrapped =
        marks->AddSkidMark(Vector3(0.0f, 0.0f, 0.5f * Skidmarks::MaxSkidMarks), kUp, 1.0f, last);
    EXPECT_EQ(wrapped, 0);
    EXPECT_EQ(marks->skidmarks[0].LastIndex, 2047) << "the chain runs on across the wrap";
    EXPECT_EQ(marks->markIndex, 1);
}

TEST_F(ArcadeSkidmarks, WheelSkidMarksAlwaysAndSmokesAboveItsThreshold) {
    Skidmarks* marks = MakeMarks();
    engine::SceneObject* wheel = engine::SceneObject::Create("WheelSkid");
    auto* sound = wheel->AddComponent<engine::AudioSource>();
    auto* skid = wheel->AddComponent<Tevrin::WheelSkid>();
    engine::SceneObject* smokeObject = engine::SceneObject::Create("Smoke");
    smokeObject->transform().SetParent(&wheel->transform(), false);
    auto* particles = smokeObject->AddComponent<engine::ParticleSystem>();
    particles->main.playOnAwake = false;
    skid->smoke = smokeObject->AddComponent<Tevrin::TireSmoke>();
    skid->setWheelSkidvalues_Start(marks, 0.35f);
    Step();
    EXPECT_EQ(smokeObject->transform().LocalPosition(), Vector3(0.0f, 0.35f, 0.0f));
    EXPECT_TRUE(sound->mute);

    struct Case {
        float skid;
        int alpha;
        bool smoke;
        float volume;
    };
    const Case cases[] = {{0.5f, 127, true, 0.5f / 3.0f},
                          {0.3f, 76, false, 0.0f},
                          {0.9f, 229, true, 0.3f},
                          {0.0f, -1, false, 0.0f}};
    float z = 0.0f;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.skid);
        z += 0.5f;
        skid->setWheelSkidvalues_Update(k.skid, Vector3(0.0f, 0.0f, z), kUp);
        Step();
        if (k.alpha < 0) {
            EXPECT_EQ(skid->lastSkid, -1);
        } else {
            ASSERT_GE(skid->lastSkid, 0);
            EXPECT_EQ(marks->skidmarks[skid->lastSkid].Colour.a, k.alpha);
        }
        EXPECT_EQ(particles->isPlaying(), k.smoke);
        EXPECT_EQ(sound->mute, !k.smoke);
        if (k.smoke) {
            EXPECT_FLOAT_EQ(sound->volume, k.volume);
        }
    }

    // Skidding on the spot adds nothing: every point is too close to the last.
    skid->setWheelSkidvalues_Update(0.5f, Vector3(0.0f, 0.0f, 10.0f), kUp);
    Step();
    const int slot = skid->lastSkid;
    const int next = marks->markIndex;
    Step(10);
    EXPECT_EQ(skid->lastSkid, slot);
    EXPECT_EQ(marks->markIndex, next);
}

TEST_F(ArcadeSkidmarks, ALaunchAtFullThrottleMarksTheGroundAndSmokes) {
    Ground();
    arcade_testing::ArcadeCar car = SpawnCar();
    StepFor(1.0f);
    car.SetInputs(0.0f, 1.0f);
    StepFor(0.5f);
    const std::vector<Skidmarks*> meshes = engine::FindObjectsOfType<Skidmarks>();
    ASSERT_EQ(meshes.size(), 1u) << "one mesh per car";
    EXPECT_GT(meshes[0]->markIndex, 4) << "every spinning wheel lays sections";
    EXPECT_FLOAT_EQ(meshes[0]->SkidmarkWidth, car.controller->skidmarkWidth);
    const Tevrin::WheelSkid* rearLeft = car.controller->wheelSkids[2].Get();
    ASSERT_NE(rearLeft, nullptr);
    EXPECT_TRUE(rearLeft->smoke->smoke->isPlaying());
}

}  // namespace
