// What the Parts make besides meshes, as the window shows it: the customizer's decals and neon
// on the garage's car, and the glow of the lamps' and exhausts' lens flares at night.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "content/Maps.h"
#include "content/Scenes.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/desktop/SceneRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/DecalProjector.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PipelineLensFlare.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game-scripts/run/GameManager.h"
#include "tests/engine/desktop/DesktopFixture.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_DecalManager.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_NeonManager.h"
#include "vehicle-framework/vehicle/VELK_Camera.h"

namespace {

using engine::SceneObject;
using engine::desktop::FrameImage;
using testing_support::DesktopFixture;

// Pixels that differ by more than a little between two pictures of the same view.
long Changed(const FrameImage& a, const FrameImage& b) {
    long count = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const auto p = a.At(x, y), q = b.At(x, y);
            count += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30;
        }
    return count;
}

class Pictures : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        if (IsSkipped()) return;
        content::RegisterScenes(rt());
    }

    FrameImage Picture() {
        frontend->Render();
        return frontend->Capture();
    }
};

TEST_F(Pictures, TheGaragesCarWearsItsDecalsAndItsNeonGlowsOnTheFloor) {
    rt().LoadScene(content::kMenuScene);
    Frames(30);
    auto* decals = engine::FindObjectOfType<VELK_VehicleUpgrade_DecalManager>();
    auto* neon = engine::FindObjectOfType<VELK_VehicleUpgrade_NeonManager>();
    ASSERT_TRUE(decals && neon && decals->decals.size() >= 3 && !neon->neons.empty());
    const FrameImage plain = Picture();
    EXPECT_EQ(frontend->Scene().Stats().decalDraws, 0) << "hidden decals draw nothing";

    // The flames and the number (the stripes are white, as the car is) on every side.
    for (int location = 0; location < 4; ++location)
        decals->UpgradeWithoutSave(location, decals->decals[1 + location % 2]);
    Frames(2);
    const FrameImage decorated = Picture();
    const int decalDraws = frontend->Scene().Stats().decalDraws;
    EXPECT_GT(decalDraws, 0);
    EXPECT_GT(Changed(plain, decorated), 400) << "the decals show on the body";

    neon->UpgradeWithoutSave(neon->neons[0]);
    Frames(2);
    const FrameImage glowing = Shoot("garage-decals-neon");
    EXPECT_GT(frontend->Scene().Stats().decalDraws, decalDraws);
    // The first neon is blue: the floor under the car turns bluer.
    long bluer = 0;
    for (int y = 0; y < glowing.height; ++y)
        for (int x = 0; x < glowing.width; ++x)
            bluer += glowing.At(x, y).b > decorated.At(x, y).b + 25;
    EXPECT_GT(bluer, 1500) << "the neon glows under the car";

    // A projector switched off takes its decal with it.
    for (auto* p : engine::FindObjectsOfType<engine::DecalProjector>()) p->SetEnabled(false);
    Picture();
    EXPECT_EQ(frontend->Scene().Stats().decalDraws, 0);
}

TEST_F(Pictures, TheLampsFlareAtNight) {
    rt().LoadScene(content::kHighwayNightScene);
    Frames(30);
    const GameManager* run = GameManager::Existing();
    ASSERT_TRUE(run && run->carRigidbody);
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_L);
    Frames(1);
    PushKey(SDL_KEYUP, SDL_SCANCODE_L);
    Frames(30);
    // The view from the road ahead, looking back into the headlights.
    auto* rig = engine::FindObjectOfType<VELK_Camera>();
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_TRUE(rig && camera);
    rig->SetEnabled(false);
    const engine::Transform& car = run->carRigidbody->transform();
    camera->transform().SetPosition(car.Position() + car.Forward() * 9.0f +
                                    engine::Vector3(0, 1.2f, 0));
    camera->transform().LookAt(car.Position() + engine::Vector3(0, 0.6f, 0));
    Frames(3);
    const FrameImage lit = Shoot("run-night-flares");
    const int flares = frontend->Scene().Stats().flares;
    EXPECT_GT(flares, 0) << "the lamps facing the camera flare";

    // The glow is what goes when the flares' brightness is nought.
    for (auto* f : engine::FindObjectsOfType<engine::PipelineLensFlare>()) f->SetEnabled(false);
    const FrameImage without = Picture();
    EXPECT_LT(frontend->Scene().Stats().flares, flares);
    EXPECT_GT(Changed(lit, without), 200) << "the flares show";
}

TEST_F(Pictures, AnImageShowsItsSpritesPixelsTintedByItsColour) {
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>()->size = {1280.0f, 720.0f};
    canvas->AddComponent<engine::RectTransform>();
    SceneObject* badge = SceneObject::Create("Badge");
    badge->transform().SetParent(&canvas->transform());
    auto* rect = badge->AddComponent<engine::RectTransform>();
    rect->sizeDelta = {400.0f, 200.0f};  // centred: 440..840 across, 260..460 up
    auto* image = badge->AddComponent<engine::Image>();
    image->sprite = std::make_shared<engine::Sprite>();
    // Red on the left, blue on the right, in one row of eight.
    std::vector<std::uint8_t> halves;
    for (int x = 0; x < 8; ++x) {
        const std::uint8_t red = x < 4 ? 255 : 0;
        halves.insert(halves.end(), {red, 0, static_cast<std::uint8_t>(255 - red), 255});
    }
    image->sprite->texture = engine::Texture::FromPixels("Halves", 8, 1, std::move(halves));
    Frames(1);
    FrameImage shown = Picture();
    const int row = 360;
    EXPECT_GT(shown.At(470, row).r, 200);
    EXPECT_LT(shown.At(470, row).b, 60);
    EXPECT_GT(shown.At(810, row).b, 200);
    EXPECT_LT(shown.At(810, row).r, 60);

    // Half filled from the left shows the left half of the picture; the colour tints it.
    image->SetFillAmount(0.5f);
    image->color = engine::Color(0.5f, 1.0f, 1.0f, 1.0f);
    shown = Picture();
    EXPECT_NEAR(shown.At(470, row).r, 128, 20);
    EXPECT_LT(shown.At(620, row).b, 60) << "the left half of the picture only";
    EXPECT_LT(shown.At(700, row).r + shown.At(700, row).b, 300) << "nothing past the fill";
}

// A square of 2 m facing a camera 3 m in front of it, under a sun behind the camera; its
// material's texture is red in its upper half and blue in its lower half.
TEST_F(Pictures, AMaterialsTextureLiesOnItsMeshByTheMeshsUVs) {
    SceneObject* eye = SceneObject::Create("Eye");
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>();
    eye->transform().SetPosition({0.0f, 0.0f, -3.0f});
    SceneObject* sun = SceneObject::Create("Sun");
    auto* light = sun->AddComponent<engine::Light>();
    light->type = engine::LightType::Directional;
    light->shadows = engine::LightShadows::None;
    SceneObject* square = SceneObject::Create("Square");
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
    mesh->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    mesh->SetUVs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    square->AddComponent<engine::MeshFilter>()->SetMesh(mesh);
    auto material = std::make_shared<engine::Material>("Halves");
    material->SetColor(engine::Color::White());
    material->mainTexture = engine::Texture::Paint("Halves", 4, 8, [](int, int y) {
        return y < 4 ? engine::Color(1, 0, 0, 1) : engine::Color(0, 0, 1, 1);
    });
    square->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    Frames(1);
    const FrameImage shown = Shoot("textured-square");
    const auto upper = shown.At(kWidth / 2, kHeight / 2 - 60);
    const auto lower = shown.At(kWidth / 2, kHeight / 2 + 60);
    EXPECT_GT(upper.r, upper.b + 80) << "the texture's top rows at the top of the mesh";
    EXPECT_GT(lower.b, lower.r + 80);
}

}  // namespace
