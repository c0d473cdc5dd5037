#include "content/Pictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/support/EngineTest.h"

namespace {

class Pictures : public testing_support::EngineTest {};

TEST_F(Pictures, EveryPadControlHasAnIconAndTheIconsAreShared) {
    const VELK_GamepadIcons::GamepadIcons icons = content::GamepadIconSprites();
    for (const char* path :
         {"buttonSouth", "buttonNorth", "buttonEast", "buttonWest", "start", "select",
          "leftTrigger", "rightTriggerButton", "leftShoulder", "rightShoulder", "dpad", "dpad/up",
          "dpad/down", "dpad/left", "dpad/right", "leftStick", "rightStick", "leftStickPress",
          "rightStickPress"}) {
        SCOPED_TRACE(path);
        const auto sprite = icons.GetSprite(path);
        ASSERT_NE(sprite, nullptr);
        ASSERT_NE(sprite->texture, nullptr);
        EXPECT_EQ(sprite->texture->Width(), static_cast<int>(sprite->size.x));
        // A shape on transparency: clear in the corner, a tenth of it drawn at least.
        const engine::Texture& t = *sprite->texture;
        EXPECT_EQ(t.GetPixel(0, 0).a, 0.0f);
        int drawn = 0;
        for (int y = 0; y < t.Height(); ++y)
            for (int x = 0; x < t.Width(); ++x) drawn += t.GetPixel(x, y).a > 0.9f;
        EXPECT_GT(drawn, t.Width() * t.Height() / 10);
    }
    EXPECT_NE(icons.buttonSouth->texture, icons.buttonEast->texture);
    // The two controls of a pair tell their side: the left one is lit on its left.
    for (const char* pair : {"Trigger", "Shoulder", "Stick", "StickPress"}) {
        SCOPED_TRACE(pair);
        const auto brightness = [&](const std::string& side, int x) {
            const engine::Texture& t = *icons.GetSprite(side + pair)->texture;
            const engine::Color c = t.GetPixel(x, t.Height() / 2);
            return c.r + c.g + c.b;
        };
        const int left = 8, right = 55;
        EXPECT_GT(brightness("left", left), brightness("left", right) + 0.3f);
        EXPECT_GT(brightness("right", right), brightness("right", left) + 0.3f);
    }
    EXPECT_EQ(content::GamepadIconSprites().buttonSouth->texture, icons.buttonSouth->texture)
        << "painted once per process";
}

TEST_F(Pictures, EachMapAndVariantHasAPictureOfItsOwn) {
    const char* names[] = {"Map_Highway",   "Map_CoastRoad", "Highway_Day",
                           "Highway_Night", "CoastRoad_Day", "CoastRoad_Rain"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const auto picture = content::MapPicture(name);
        ASSERT_NE(picture, nullptr);
        // Sky at the top, the road at the bottom.
        const engine::Color top = picture->GetPixel(picture->Width() / 2, 2);
        const engine::Color bottom = picture->GetPixel(picture->Width() / 2, picture->Height() - 2);
        EXPECT_GT(
            std::fabs(top.r - bottom.r) + std::fabs(top.g - bottom.g) + std::fabs(top.b - bottom.b),
            0.15f);
    }
    const auto day = content::MapPicture("Highway_Day");
    const auto night = content::MapPicture("Highway_Night");
    EXPECT_GT(day->GetPixel(128, 10).b, night->GetPixel(128, 10).b + 0.3f) << "night is dark";
    EXPECT_EQ(content::DecalPicture("Decal_Unknown"), nullptr);
    EXPECT_NE(content::DecalPicture("Decal_Flames"), nullptr);
}

}  // namespace
