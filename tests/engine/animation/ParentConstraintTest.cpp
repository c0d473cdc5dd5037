#include <gtest/gtest.h>

#include "engine/animation/ParentConstraint.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Conventions.h"
#include "tests/support/EngineTest.h"
#include "tests/support/VectorExpect.h"

namespace {

using engine::ParentConstraint;
using engine::SceneObject;
using engine::Vector3;

class ParentConstraints : public testing_support::EngineTest {
protected:
    static void ExpectNear(const Vector3& a, const Vector3& b) {
        testing_support::ExpectVectorNear(a, b, 1e-4f);
    }
};

TEST_F(ParentConstraints, ActivatedFollowerKeepsItsPoseAndTurnsWithTheSourceAfterTheFrame) {
    SceneObject* source = SceneObject::Create("source");
    source->transform().SetPosition({1.0f, 0.0f, 0.0f});
    SceneObject* follower = SceneObject::Create("follower");
    follower->transform().SetPosition({1.0f, 0.0f, 2.0f});
    auto* constraint = follower->AddComponent<ParentConstraint>();
    constraint->AddSource({&source->transform(), 1.0f});
    constraint->ActivateAndPreserveOffset();
    Tick();
    ExpectNear(follower->transform().Position(), {1.0f, 0.0f, 2.0f});

    // A quarter turn about the source's up axis carries the follower's +z offset onto +x.
    source->transform().SetRotation(engine::Euler({0.0f, 90.0f, 0.0f}));
    Tick();
    ExpectNear(follower->transform().Position(), {3.0f, 0.0f, 0.0f});
    EXPECT_NEAR(engine::QuaternionAngle(follower->transform().Rotation(),
                                        engine::Euler({0.0f, 90.0f, 0.0f})),
                0.0f, 0.01f);
}

TEST_F(ParentConstraints, WeightsBlendSourcesAndTheRestPose) {
    SceneObject* a = SceneObject::Create("a");
    SceneObject* b = SceneObject::Create("b");
    b->transform().SetPosition({4.0f, 0.0f, 0.0f});
    SceneObject* follower = SceneObject::Create("follower");
    auto* constraint = follower->AddComponent<ParentConstraint>();
    constraint->AddSource({&a->transform(), 3.0f});
    constraint->AddSource({&b->transform(), 1.0f});
    constraint->constraintActive = true;  // zero offsets: the sources' own poses
    Tick();
    ExpectNear(follower->transform().Position(), {1.0f, 0.0f, 0.0f});

    // Half weight sits half way between the rest pose (the origin) and the followed pose.
    constraint->weight = 0.5f;
    constraint->translationAtRest = Vector3(0.0f);
    a->transform().SetPosition({2.0f, 0.0f, 0.0f});
    Tick();
    ExpectNear(follower->transform().Position(), {1.25f, 0.0f, 0.0f});

    // Inactive, or with no live source, the object is left alone.
    engine::Destroy(a);
    engine::Destroy(b);
    Tick();
    follower->transform().SetPosition({9.0f, 9.0f, 9.0f});
    Tick();
    ExpectNear(follower->transform().Position(), {9.0f, 9.0f, 9.0f});
}

}  // namespace
