#pragma once

#include <gtest/gtest.h>

#include "engine/math/Types.h"

namespace testing_support {

// Each axis within the tolerance.
inline void ExpectVectorNear(engine::Vector3 actual, engine::Vector3 expected,
                             float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace testing_support
