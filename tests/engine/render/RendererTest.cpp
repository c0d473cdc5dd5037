#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/math/Conventions.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/EngineTest.h"
#include "tests/support/VectorExpect.h"

namespace {

using engine::Color;
using engine::Material;
using engine::MeshFilter;
using engine::MeshRenderer;
using engine::SceneObject;
using engine::Vector3;

class Rendering : public testing_support::EngineTest {
protected:
    // An object showing a unit box.
    SceneObject* BoxObject(const std::shared_ptr<engine::Mesh>& mesh) {
        SceneObject* o = SceneObject::Create("box");
        o->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        o->AddComponent<MeshRenderer>();
        return o;
    }
};

TEST_F(Rendering, FilterCopiesTheSharedMeshOnceOnFirstWrite) {
    auto shared = engine::MeshBuilder::Box(Vector3(1.0f));
    SceneObject* a = BoxObject(shared);
    SceneObject* b = BoxObject(shared);
    auto* filterA = a->GetComponent<MeshFilter>();
    const std::vector<Vector3> original = shared->vertices();

    auto own = filterA->mesh();
    EXPECT_NE(own, shared);
    EXPECT_EQ(filterA->mesh(), own);  // made once
    EXPECT_EQ(filterA->sharedMesh(), own);

    own->SetVertices(std::vector<Vector3>(24, Vector3(3.0f)));
    EXPECT_EQ(shared->vertices(), original);
    EXPECT_EQ(b->GetComponent<MeshFilter>()->sharedMesh(), shared);

    // A copy of the object shares the original's mesh until it writes, then copies it.
    SceneObject* clone = engine::Instantiate(*a);
    auto* cloneFilter = clone->GetComponent<MeshFilter>();
    EXPECT_EQ(cloneFilter->sharedMesh(), own);
    EXPECT_NE(cloneFilter->mesh(), own);

    // A mesh handed over as the filter's own is written in place.
    auto built = std::make_shared<engine::Mesh>("built");
    filterA->SetMesh(built);
    EXPECT_EQ(filterA->mesh(), built);
    // Assigning a shared mesh takes that ownership away again.
    filterA->SetSharedMesh(shared);
    EXPECT_NE(filterA->mesh(), shared);
}

TEST_F(Rendering, WorldBoundsFollowTheCurrentPose) {
    SceneObject* o = BoxObject(engine::MeshBuilder::Box(Vector3(1.0f)));
    auto* renderer = o->GetComponent<MeshRenderer>();
    const float half = std::sqrt(2.0f) / 2.0f;

    struct Case {
        const char* name;
        Vector3 position;
        float yaw;
        Vector3 scale;
        Vector3 center;
        Vector3 extents;
    };
    const Case cases[] = {
        {"upright", {0, 0, 0}, 0.0f, {1, 1, 1}, {0, 0, 0}, {0.5f, 0.5f, 0.5f}},
        {"turned 45", {0, 0, 0}, 45.0f, {1, 1, 1}, {0, 0, 0}, {half, 0.5f, half}},
        // Local x 2 long: 1 × cos 45 + 0.5 × sin 45 on both horizontal axes.
        {"stretched and turned",
         {1, 2, 3},
         45.0f,
         {2, 1, 1},
         {1, 2, 3},
         {1.5f * half, 0.5f, 1.5f * half}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        o->transform().SetPositionAndRotation(c.position, engine::Euler({0, c.yaw, 0}));
        o->transform().SetLocalScale(c.scale);
        testing_support::ExpectVectorNear(renderer->bounds().center, c.center);
        testing_support::ExpectVectorNear(renderer->bounds().extents, c.extents);
        testing_support::ExpectVectorNear(renderer->localBounds().extents, {0.5f, 0.5f, 0.5f});
    }

    // Through a parent's pose, and with a mesh whose bounds sit off its origin.
    SceneObject* parent = SceneObject::Create("parent");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    o->transform().SetParent(&parent->transform(), false);
    o->transform().SetLocalPositionAndRotation({0, 0, 0}, engine::IdentityRotation());
    o->transform().SetLocalScale({1, 1, 1});
    o->GetComponent<MeshFilter>()->mesh()->SetBounds(
        engine::Bounds(Vector3(0, 1, 0), Vector3(1.0f)));
    testing_support::ExpectVectorNear(renderer->bounds().center, {10, 2, 0});
    testing_support::ExpectVectorNear(renderer->bounds().extents, {1, 1, 1});
}

TEST_F(Rendering, RendererCopiesItsMaterialsAndLeavesTheSharedOnesAlone) {
    auto body = std::make_shared<Material>("body");
    body->SetColor(Color::White());
    auto glass = std::make_shared<Material>("glass");
    SceneObject* o = BoxObject(engine::MeshBuilder::Box(Vector3(1.0f)));
    auto* renderer = o->GetComponent<MeshRenderer>();
    renderer->SetSharedMaterials({body, glass, nullptr});
    SceneObject* other = BoxObject(engine::MeshBuilder::Box(Vector3(1.0f)));
    other->GetComponent<MeshRenderer>()->SetSharedMaterial(body);

    // The first slot alone.
    auto first = renderer->material();
    EXPECT_NE(first, body);
    EXPECT_EQ(renderer->sharedMaterials()[1], glass);

    auto own = renderer->materials();
    ASSERT_EQ(own.size(), 3u);
    EXPECT_EQ(own[0], first);  // not copied twice
    EXPECT_NE(own[1], glass);
    EXPECT_EQ(own[2], nullptr);
    EXPECT_EQ(own[1]->name, "glass");

    // Paint the copies and give them back: they stay this renderer's own.
    for (auto& m : own) {
        if (m) m->SetColor("_Color", Color::Red());
    }
    renderer->SetMaterials(own);
    EXPECT_EQ(renderer->materials(), own);
    EXPECT_EQ(renderer->sharedMaterial()->color(), Color::Red());
    EXPECT_EQ(body->color(), Color::White());
    EXPECT_EQ(other->GetComponent<MeshRenderer>()->sharedMaterial(), body);

    // A copy of the object shares those copies until it asks for its own.
    auto* cloneRenderer = engine::Instantiate(*o)->GetComponent<MeshRenderer>();
    EXPECT_EQ(cloneRenderer->sharedMaterial(), own[0]);
    EXPECT_NE(cloneRenderer->material(), own[0]);

    // A shared material assigned again is copied again on the next access.
    renderer->SetSharedMaterial(body);
    EXPECT_NE(renderer->material(), body);
    EXPECT_NE(renderer->material(), own[0]);
}

TEST_F(Rendering, ASlotsSourceIsTheSharedMaterialItsCopyCameFrom) {
    auto body = std::make_shared<Material>("body");
    auto glass = std::make_shared<Material>("glass");
    SceneObject* o = BoxObject(engine::MeshBuilder::Box(Vector3(1.0f)));
    auto* renderer = o->GetComponent<MeshRenderer>();
    renderer->SetSharedMaterials({body, glass});
    EXPECT_EQ(renderer->SourceMaterial(0), body);
    renderer->materials();
    EXPECT_EQ(renderer->SourceMaterial(0), body);
    EXPECT_EQ(renderer->SourceMaterial(1), glass);
    EXPECT_EQ(renderer->SourceMaterial(2), nullptr);

    // A clone's own copies, made from the original's copies, still name the shared material.
    auto* clone = engine::Instantiate(*o)->GetComponent<MeshRenderer>();
    EXPECT_EQ(clone->SourceMaterial(0), body);
    clone->materials();
    EXPECT_EQ(clone->SourceMaterial(0), body);

    // A material handed in from outside stands for itself.
    auto other = std::make_shared<Material>("other");
    renderer->SetSharedMaterial(other);
    EXPECT_EQ(renderer->SourceMaterial(0), other);
    EXPECT_EQ(renderer->SourceMaterial(1), glass);
}

TEST(Material, PropertiesAndKeywordsByName) {
    Material m("paint");
    EXPECT_FALSE(m.HasProperty("_Color"));
    EXPECT_EQ(m.color(), Color());  // missing reads as clear
    m.SetColor(Color::Blue());
    m.SetFloat("_Metallic", 0.8f);
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_TRUE(m.HasProperty("_Metallic"));
    EXPECT_EQ(m.GetColor("_Color"), Color::Blue());
    EXPECT_FLOAT_EQ(m.GetFloat("_Metallic"), 0.8f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Missing"), 0.0f);

    m.EnableKeyword("_EMISSION");
    Material instance(m);
    instance.DisableKeyword("_EMISSION");
    instance.SetColor(Color::Red());
    EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
    EXPECT_FALSE(instance.IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(m.color(), Color::Blue());
}

}  // namespace
