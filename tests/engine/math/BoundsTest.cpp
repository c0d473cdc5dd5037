#include "engine/math/Bounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/Conventions.h"
#include "tests/support/VectorExpect.h"

namespace {

using engine::Bounds;
using engine::Vector3;

// Centre (1, 2, 3), size (2, 4, 6): min (0, 0, 0), max (2, 4, 6).
const Bounds kBox(Vector3(1, 2, 3), Vector3(2, 4, 6));

TEST(Bounds, PointQueries) {
    struct Case {
        Vector3 point;
        bool inside;
        Vector3 closest;
        float sqrDistance;
    };
    const Case cases[] = {
        {{1, 1, 1}, true, {1, 1, 1}, 0},
        {{2, 4, 6}, true, {2, 4, 6}, 0},  // faces count as inside
        {{3, 2, 3}, false, {2, 2, 3}, 1},
        {{-1, -2, 8}, false, {0, 0, 6}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << " " << c.point.y << " " << c.point.z);
        EXPECT_EQ(kBox.Contains(c.point), c.inside);
        testing_support::ExpectVectorNear(kBox.ClosestPoint(c.point), c.closest);
        EXPECT_FLOAT_EQ(kBox.SqrDistance(c.point), c.sqrDistance);
    }
}

TEST(Bounds, IntersectsIncludesTouching) {
    EXPECT_TRUE(kBox.Intersects(Bounds(Vector3(3, 2, 3), Vector3(2, 2, 2))));  // touching at x = 2
    EXPECT_TRUE(kBox.Intersects(Bounds(Vector3(1, 2, 3), Vector3(0.5f))));
    EXPECT_FALSE(kBox.Intersects(Bounds(Vector3(3.5f, 2, 3), Vector3(2, 2, 2))));
}

TEST(Bounds, GrowAndEncapsulate) {
    Bounds box = kBox;
    box.Encapsulate(Vector3(-2, 1, 1));
    testing_support::ExpectVectorNear(box.Min(), {-2, 0, 0});
    testing_support::ExpectVectorNear(box.Max(), {2, 4, 6});
    box.Encapsulate(Bounds(Vector3(0, 10, 0), Vector3(2)));
    testing_support::ExpectVectorNear(box.Min(), {-2, 0, -1});
    testing_support::ExpectVectorNear(box.Max(), {2, 11, 6});

    Bounds grown = kBox;
    grown.Expand(2.0f);
    testing_support::ExpectVectorNear(grown.Size(), {4, 6, 8});
    grown.Expand(Vector3(0, 0, -8));
    testing_support::ExpectVectorNear(grown.Size(), {4, 6, 0});
    testing_support::ExpectVectorNear(grown.center, kBox.center);
}

TEST(Bounds, TransformedEnclosesEveryMovedCorner) {
    glm::mat4 transform = glm::translate(glm::mat4(1.0f), glm::vec3(10, 0, -5)) *
                          glm::mat4_cast(engine::Euler({0, 30, 20})) *
                          glm::scale(glm::mat4(1.0f), glm::vec3(2, 1, 0.5f));
    Bounds world = kBox.Transformed(transform);
    Vector3 low(1e9f);
    Vector3 high(-1e9f);
    for (int corner = 0; corner < 8; ++corner) {
        Vector3 local(corner & 1 ? 2 : 0, corner & 2 ? 4 : 0, corner & 4 ? 6 : 0);
        Vector3 moved(transform * glm::vec4(local, 1.0f));
        low = glm::min(low, moved);
        high = glm::max(high, moved);
    }
    testing_support::ExpectVectorNear(world.Min(), low);
    testing_support::ExpectVectorNear(world.Max(), high);

    // A quarter yaw swaps the x and z sizes.
    Bounds turned = kBox.Transformed(glm::mat4_cast(engine::Euler({0, 90, 0})));
    testing_support::ExpectVectorNear(turned.Size(), {6, 4, 2});
    testing_support::ExpectVectorNear(turned.center, {3, 2, -1});
}

}  // namespace
