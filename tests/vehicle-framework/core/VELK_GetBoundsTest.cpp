#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/math/Conventions.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/EngineTest.h"
#include "tests/support/VectorExpect.h"
#include "vehicle-framework/core/VELK_GetBounds.h"

namespace {

using engine::MeshFilter;
using engine::SceneObject;
using engine::Vector3;

class GetBounds : public testing_support::EngineTest {
protected:
    // A box of that size shown by a child of parent at a local position.
    static SceneObject* Box(SceneObject& parent, Vector3 size, Vector3 localPosition) {
        SceneObject* o = SceneObject::Create("Box");
        o->transform().SetParent(&parent.transform(), false);
        o->transform().SetLocalPosition(localPosition);
        o->AddComponent<MeshFilter>()->SetSharedMesh(engine::MeshBuilder::Box(size));
        o->AddComponent<engine::MeshRenderer>();
        return o;
    }
};

TEST_F(GetBounds, CombinesRenderersAndMeasuresTheModelUpright) {
    // A body 4 m long (x) and a roof, both ahead of the model's origin along x.
    SceneObject* model = SceneObject::Create("Model");
    Box(*model, Vector3(4.0f, 1.0f, 2.0f), Vector3(2.0f, 0.0f, 0.0f));
    Box(*model, Vector3(2.0f, 0.5f, 2.0f), Vector3(2.0f, 0.75f, 0.0f));
    model->transform().SetPosition(Vector3(10.0f, 0.0f, 5.0f));

    EXPECT_FLOAT_EQ(VELK_GetBounds::MaxBoundsExtent(model->transform()), 2.0f);
    testing_support::ExpectVectorNear(VELK_GetBounds::GetBoundsCenter(model->transform()),
                                      Vector3(12.0f, 0.25f, 5.0f), 1e-4f);

    // Turned 45 degrees the world box grows, but the extent is measured upright and the
    // rotation comes back.
    const engine::Quaternion turned = engine::Euler(Vector3(0.0f, 45.0f, 0.0f));
    model->transform().SetRotation(turned);
    EXPECT_FLOAT_EQ(VELK_GetBounds::MaxBoundsExtent(model->transform()), 2.0f);
    EXPECT_LT(engine::QuaternionAngle(model->transform().Rotation(), turned), 1e-3f);
    // The centre is taken as the model stands: +x has turned towards -z.
    const float d = 2.0f * std::sqrt(0.5f);
    testing_support::ExpectVectorNear(VELK_GetBounds::GetBoundsCenter(model->transform()),
                                      Vector3(10.0f + d, 0.25f, 5.0f - d), 1e-4f);
}

TEST_F(GetBounds, SkipsTrailsParticlesAndInactiveRenderers) {
    SceneObject* model = SceneObject::Create("Model");
    model->transform().SetPosition(Vector3(3.0f, 2.0f, 1.0f));
    SceneObject* effects = SceneObject::Create("Effects");
    effects->transform().SetParent(&model->transform(), false);
    effects->AddComponent<engine::TrailRenderer>();
    effects->AddComponent<engine::ParticleSystemRenderer>();

    EXPECT_EQ(VELK_GetBounds::MaxBoundsExtent(model->transform()), 0.0f);
    testing_support::ExpectVectorNear(VELK_GetBounds::GetBoundsCenter(model->transform()),
                                      Vector3(0.0f), 1e-4f);

    SceneObject* hidden = Box(*model, Vector3(8.0f), Vector3(0.0f));
    hidden->SetActive(false);
    Box(*model, Vector3(1.0f), Vector3(0.0f));
    EXPECT_FLOAT_EQ(VELK_GetBounds::MaxBoundsExtent(model->transform()), 0.5f);
    testing_support::ExpectVectorNear(VELK_GetBounds::GetBoundsCenter(model->transform()),
                                      Vector3(3.0f, 2.0f, 1.0f), 1e-4f);
}

TEST_F(GetBounds, BiggestMeshKeepsTheEarlierOnTiesAndPassesOverFiltersWithoutMesh) {
    SceneObject* model = SceneObject::Create("Model");
    EXPECT_EQ(VELK_GetBounds::GetBiggestMesh(model->transform()), nullptr);

    model->AddComponent<MeshFilter>();  // no mesh: a content slip, not a reason to fail
    EXPECT_EQ(VELK_GetBounds::GetBiggestMesh(model->transform()), nullptr);

    Box(*model, Vector3(1.0f), Vector3(0.0f));
    SceneObject* first = Box(*model, Vector3(2.0f, 1.0f, 1.0f), Vector3(5.0f, 0.0f, 0.0f));
    SceneObject* second = Box(*model, Vector3(1.0f, 1.0f, 2.0f), Vector3(-5.0f, 0.0f, 0.0f));
    SceneObject* hidden = Box(*model, Vector3(9.0f), Vector3(0.0f));
    hidden->SetActive(false);

    EXPECT_EQ(VELK_GetBounds::GetBiggestMesh(model->transform()),
              first->GetComponent<MeshFilter>());
    first->SetActive(false);
    EXPECT_EQ(VELK_GetBounds::GetBiggestMesh(model->transform()),
              second->GetComponent<MeshFilter>());
}

}  // namespace
