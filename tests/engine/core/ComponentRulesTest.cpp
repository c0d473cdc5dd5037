#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::LogLevel;
using engine::SceneObject;

struct Body : engine::Component {};
struct Unique : engine::Component {
    using DisallowMultipleComponent = Unique;
};
struct UniqueKind : Unique {
    using RequireComponent = Body;
};

class ComponentRules : public testing_support::EngineTest {};

TEST_F(ComponentRules, SecondComponentOfAUniqueBaseIsRefused) {
    SceneObject* o = SceneObject::Create("car");
    ASSERT_NE(o->AddComponent<UniqueKind>(), nullptr);
    EXPECT_EQ(o->AddComponent<Unique>(), nullptr);
    EXPECT_EQ(o->AddComponent<UniqueKind>(), nullptr);
    EXPECT_EQ(o->GetComponents<Unique>().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "Can't add component 'Unique' to car because such a component is already "
                        "added to the game object!"),
              1);
}

TEST_F(ComponentRules, RequiredComponentIsAddedFirstOnlyWhenMissing) {
    SceneObject* bare = SceneObject::Create("bare");
    bare->AddComponent<UniqueKind>();
    ASSERT_EQ(bare->Components().size(), 2u);
    EXPECT_NE(dynamic_cast<Body*>(bare->Components()[0].get()), nullptr);

    SceneObject* withBody = SceneObject::Create("with body");
    withBody->AddComponent<Body>();
    withBody->AddComponent<UniqueKind>();
    EXPECT_EQ(withBody->GetComponents<Body>().size(), 1u);
}

}  // namespace
