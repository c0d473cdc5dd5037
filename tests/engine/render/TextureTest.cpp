#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/EngineTest.h"

namespace {

using engine::Color;
using engine::Texture;

class Textures : public testing_support::EngineTest {};

TEST_F(Textures, ASizeOrPixelsThatDoNotFitAreRefused) {
    struct Case {
        const char* what;
        int width, height;
        std::size_t bytes;
        bool made;
    };
    const Case cases[] = {
        {"two by one", 2, 1, 8, true},
        {"a byte short", 2, 1, 7, false},
        {"no width", 0, 4, 0, false},
        {"negative height", 4, -1, 0, false},
        {"wider than any backend takes", 100000, 1, 400000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        const auto t =
            Texture::FromPixels("T", c.width, c.height, std::vector<std::uint8_t>(c.bytes, 255));
        EXPECT_EQ(t != nullptr, c.made);
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), c.made ? 0 : 1);
    }
    EXPECT_EQ(Texture::Paint("P", 0, 3, [](int, int) { return Color::White(); }), nullptr);
}

TEST_F(Textures, APaintedTextureIsPaintedOnceOnItsFirstRead) {
    int calls = 0;
    const auto t = Texture::Paint("Checks", 4, 2, [&](int x, int y) {
        ++calls;
        return (x + y) % 2 ? Color(1.0f, 0.0f, 0.0f, 1.0f) : Color(0.0f, 0.0f, 1.0f, 0.5f);
    });
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Width(), 4);
    EXPECT_EQ(calls, 0) << "nothing read the pixels yet";
    ASSERT_EQ(t->Pixels().size(), 32u);
    EXPECT_EQ(calls, 8);
    // Rows from the top down, RGBA.
    EXPECT_EQ(t->Pixels()[4], 255);
    EXPECT_EQ(t->Pixels()[3], 128);
    EXPECT_EQ(t->GetPixel(1, 1).b, 1.0f);
    EXPECT_EQ(calls, 8);

    const std::uint64_t before = t->Revision();
    EXPECT_FALSE(t->SetPixels(std::vector<std::uint8_t>(31, 0)));
    EXPECT_EQ(t->Revision(), before);
    EXPECT_TRUE(t->SetPixels(std::vector<std::uint8_t>(32, 0)));
    EXPECT_GT(t->Revision(), before);
    EXPECT_EQ(t->GetPixel(0, 0).a, 0.0f);
}

}  // namespace
