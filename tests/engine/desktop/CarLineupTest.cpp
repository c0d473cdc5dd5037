#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/Catalogue.h"
#include "content/ReferenceCar.h"
#include "content/TrafficCars.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Conventions.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/engine/desktop/DesktopFixture.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

class CarLineup : public testing_support::DesktopFixture {};

// Every car the player drives or meets, lined up on a plain floor in a three-quarter view: each
// draws where it stands (the picture is left in the screenshots folder to look at).
TEST_F(CarLineup, EveryCarAndTrafficShapeDrawsWhereItStands) {
    SceneObject* floor = SceneObject::Create("Floor");
    floor->transform().SetPosition(Vector3(0.0f, -0.5f, 10.0f));
    floor->AddComponent<engine::BoxCollider>()->SetSize(Vector3(80.0f, 1.0f, 80.0f));
    floor->AddComponent<engine::MeshFilter>()->SetSharedMesh(
        engine::MeshBuilder::Box(Vector3(80.0f, 1.0f, 80.0f)));
    auto grey = std::make_shared<engine::Material>("Floor");
    grey->SetColor(engine::Color(0.3f, 0.5f, 0.3f, 1.0f));
    floor->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(grey);
    auto* sun = SceneObject::Create("Sun")->AddComponent<engine::Light>();
    sun->type = engine::LightType::Directional;
    sun->transform().SetRotation(engine::Euler(Vector3(50.0f, 30.0f, 0.0f)));

    struct Placed {
        std::string_view path;
        Vector3 at;
    };
    std::vector<Placed> cars = {{content::kReferenceCarPath, {-7.5f, 0.0f, 0.0f}}};
    for (std::size_t i = 0; i < content::kCataloguePaths.size(); ++i)
        cars.push_back({content::kCataloguePaths[i], {-2.5f + 5.0f * static_cast<float>(i), 0, 0}});
    const float trafficX[] = {-10.0f, -4.0f, 2.0f, 9.0f};
    for (std::size_t i = 0; i < content::kTrafficCarPaths.size(); ++i)
        cars.push_back({content::kTrafficCarPaths[i], {trafficX[i], 0.0f, 14.0f}});

    std::vector<SceneObject*> shown;
    for (const Placed& p : cars) {
        auto car = engine::Resources::Load<engine::Template>(std::string(p.path));
        ASSERT_TRUE(car) << p.path;
        shown.push_back(
            engine::Instantiate(*car, p.at, engine::Euler(Vector3(0.0f, 215.0f, 0.0f))));
    }
    SceneObject* eye = SceneObject::Create("Eye");
    eye->SetTag("MainCamera");
    auto* camera = eye->AddComponent<engine::Camera>();
    eye->transform().SetPosition(Vector3(0.0f, 7.0f, -17.0f));
    eye->transform().LookAt(Vector3(0.0f, 0.5f, 6.0f));
    Frames(20);
    const auto picture = Shoot("car-lineup");

    const auto ground = picture.At(kWidth / 2, kHeight - 5);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(cars[i].path);
        const Vector3 centre =
            camera->WorldToScreenPoint(shown[i]->transform().Position() + Vector3(0, 0.8f, 0));
        const auto pixel =
            picture.At(static_cast<int>(centre.x), kHeight - 1 - static_cast<int>(centre.y));
        const int difference = std::abs(pixel.r - ground.r) + std::abs(pixel.g - ground.g) +
                               std::abs(pixel.b - ground.b);
        EXPECT_GT(difference, 30) << "the car is drawn over the floor";
    }
}

}  // namespace
