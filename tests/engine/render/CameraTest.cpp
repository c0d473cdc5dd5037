#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/math/Conventions.h"
#include "engine/render/Camera.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Camera;
using engine::SceneObject;
using engine::Vector3;

class CameraTest : public testing_support::EngineTest {
protected:
    Camera* MakeCamera(const char* name, const char* tag = "MainCamera") {
        SceneObject* o = SceneObject::Create(name);
        o->SetTag(tag);
        Camera* c = o->AddComponent<Camera>();
        c->pixelWidth = 800;
        c->pixelHeight = 400;
        return c;
    }
};

TEST_F(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveTaggedObject) {
    EXPECT_EQ(Camera::Main(), nullptr);
    MakeCamera("untagged", "Untagged");
    Camera* disabled = MakeCamera("disabled");
    Camera* inactive = MakeCamera("inactive");
    Camera* main = MakeCamera("main");
    Camera* later = MakeCamera("later");
    disabled->SetEnabled(false);
    inactive->object().SetActive(false);
    EXPECT_EQ(Camera::Main(), main);
    main->object().SetActive(false);
    EXPECT_EQ(Camera::Main(), later);
}

TEST_F(CameraTest, WorldToScreenPointProjectsPerspectiveAndOrthographicViews) {
    Camera* c = MakeCamera("cam");
    c->fieldOfView = 90.0f;  // tan(45) = 1: the top edge is as high as the point is far
    c->transform().SetPosition(Vector3(0, 1, 0));

    Vector3 centre = c->WorldToScreenPoint(Vector3(0, 1, 10));
    EXPECT_NEAR(centre.x, 400.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 200.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);

    Vector3 topRight = c->WorldToScreenPoint(Vector3(20, 11, 10));  // aspect 2
    EXPECT_NEAR(topRight.x, 800.0f, 1e-2f);
    EXPECT_NEAR(topRight.y, 400.0f, 1e-2f);

    // Yawed 90 degrees the camera looks along +x.
    c->transform().SetRotation(engine::Euler(Vector3(0, 90, 0)));
    Vector3 ahead = c->WorldToScreenPoint(Vector3(5, 1, 0));
    EXPECT_NEAR(ahead.x, 400.0f, 1e-2f);
    EXPECT_NEAR(ahead.z, 5.0f, 1e-4f);
    EXPECT_LT(c->WorldToScreenPoint(Vector3(-5, 1, 0)).z, 0.0f) << "behind the camera";

    c->transform().SetRotation(engine::IdentityRotation());
    c->orthographic = true;
    c->orthographicSize = 2.0f;
    Vector3 ortho = c->WorldToScreenPoint(Vector3(-4, 3, 50));
    EXPECT_NEAR(ortho.x, 0.0f, 1e-3f);
    EXPECT_NEAR(ortho.y, 400.0f, 1e-3f);
}

}  // namespace
