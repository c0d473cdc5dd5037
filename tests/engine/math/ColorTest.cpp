#include "engine/math/Color.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;

TEST(Color, EqualityToleratesOnlyTinyDifferences) {
    // Sum of squared differences below 1e-10.
    EXPECT_EQ(Color(1, 1, 1, 0), Color(1, 1, 1, 0.000009f));
    EXPECT_NE(Color(1, 1, 1, 0), Color(1, 1, 1, 0.00002f));
    EXPECT_NE(Color(1, 1, 1, 0), Color::White());
    EXPECT_EQ(Color(0, 0, 0), Color::Black());  // alpha defaults to 1
}

TEST(Color, LerpClampsT) {
    const Color from(0, 0.5f, 1, 0);
    const Color to(1, 0.5f, 0, 1);
    EXPECT_EQ(Color::Lerp(from, to, 0.25f), Color(0.25f, 0.5f, 0.75f, 0.25f));
    EXPECT_EQ(Color::Lerp(from, to, 3.0f), to);
    EXPECT_EQ(Color::Lerp(from, to, -1.0f), from);
}

}  // namespace
