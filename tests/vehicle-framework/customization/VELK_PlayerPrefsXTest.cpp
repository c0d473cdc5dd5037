#include "vehicle-framework/customization/VELK_PlayerPrefsX.h"

#include <gtest/gtest.h>

#include "engine/store/Preferences.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::LogLevel;
using engine::Preferences;
using P = VELK_PlayerPrefsX;

class PlayerPrefsX : public testing_support::EngineTest {};

TEST_F(PlayerPrefsX, ScalarsRoundTrip) {
    EXPECT_TRUE(P::SetBool("b", true));
    EXPECT_EQ(Preferences::GetInt("b"), 1);
    EXPECT_TRUE(P::GetBool("b"));
    EXPECT_TRUE(P::GetBool("missing", true));
    EXPECT_FALSE(P::GetBool("missing"));

    for (const std::int64_t value :
         {std::int64_t{0}, std::int64_t{-1}, std::int64_t{1} << 40, INT64_MIN, INT64_MAX}) {
        P::SetLong("l", value);
        EXPECT_EQ(P::GetLong("l"), value);
    }
    EXPECT_EQ(P::GetLong("none", -123456789012), -123456789012);

    P::SetVector3("v", engine::Vector3(1.0f, -2.0f, 3.5f));
    EXPECT_EQ(P::GetVector3("v"), engine::Vector3(1.0f, -2.0f, 3.5f));
    P::SetQuaternion("q", engine::Quaternion(0.5f, 0.1f, 0.2f, 0.3f));
    EXPECT_EQ(P::GetQuaternion("q"), engine::Quaternion(0.5f, 0.1f, 0.2f, 0.3f));
    P::SetColor("c", engine::Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(P::GetColor("c"), engine::Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(P::GetVector2("nothing", engine::Vector2(4.0f, 5.0f)), engine::Vector2(4.0f, 5.0f));
    // A float array too short for the vector reads as zero.
    P::SetFloatArray("short", {1.0f});
    EXPECT_EQ(P::GetVector3("short", engine::Vector3(9.0f)), engine::Vector3(0.0f));
}

TEST_F(PlayerPrefsX, EveryArrayTypeRoundTripsEmptyIncluded) {
    const std::vector<std::int32_t> ints = {0, -7, 2147483647};
    const std::vector<float> floats = {1.5f, -2.0f, 1e-20f};
    const std::vector<bool> bools = {true, false, true, true, false, false, false, true, true};
    const std::vector<std::string> strings = {"", "road", "été", std::string(255, 'x')};
    const std::vector<engine::Vector2> v2 = {{1.0f, 2.0f}};
    const std::vector<engine::Vector3> v3 = {{1.0f, 2.0f, 3.0f}, {-1.0f, 0.0f, 0.5f}};
    const std::vector<engine::Quaternion> quats = {engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f)};
    const std::vector<engine::Color> colors = {engine::Color::Red(), engine::Color(0, 0, 0, 0)};
    for (const bool empty : {false, true}) {
        auto pick = [empty](const auto& values) {
            return empty ? std::decay_t<decltype(values)>{} : values;
        };
        EXPECT_TRUE(P::SetIntArray("i", pick(ints)));
        EXPECT_TRUE(P::SetFloatArray("f", pick(floats)));
        EXPECT_TRUE(P::SetBoolArray("b", pick(bools)));
        EXPECT_TRUE(P::SetStringArray("s", pick(strings)));
        EXPECT_TRUE(P::SetVector2Array("v2", pick(v2)));
        EXPECT_TRUE(P::SetVector3Array("v3", pick(v3)));
        EXPECT_TRUE(P::SetQuaternionArray("q", pick(quats)));
        EXPECT_TRUE(P::SetColorArray("c", pick(colors)));
        EXPECT_EQ(P::GetIntArray("i"), pick(ints));
        EXPECT_EQ(P::GetFloatArray("f"), pick(floats));
        EXPECT_EQ(P::GetBoolArray("b"), pick(bools));
        EXPECT_EQ(P::GetStringArray("s"), pick(strings));
        EXPECT_EQ(P::GetVector2Array("v2"), pick(v2));
        EXPECT_EQ(P::GetVector3Array("v3"), pick(v3));
        EXPECT_EQ(P::GetQuaternionArray("q"), pick(quats));
        EXPECT_EQ(P::GetColorArray("c"), pick(colors));
    }
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
    EXPECT_EQ(P::GetIntArray("missing", 3, 2), (std::vector<std::int32_t>{3, 3}));
    EXPECT_EQ(P::GetStringArray("missing", "a", 1), std::vector<std::string>{"a"});
    EXPECT_TRUE(P::GetColorArray("missing").empty());
}

TEST_F(PlayerPrefsX, AFloatArrayIsStoredAsTheBase64OfItsBytes) {
    P::SetFloatArray("f", {1.5f, -2.0f});
    EXPECT_EQ(P::ToBase64({0x00, 0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x00, 0xC0}),
              Preferences::GetString("f"));
    P::ShowArrayType("f");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "f is a Float array"));
}

TEST_F(PlayerPrefsX, StringsOverTheLimitAreRefused) {
    EXPECT_FALSE(P::SetStringArray("s", {"ok", std::string(256, 'y')}));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Strings cannot be longer than 255 characters when setting s"));
    EXPECT_FALSE(Preferences::HasKey("s"));
    // The limit is in bytes: 128 two-byte letters are 256.
    std::string wide;
    for (int i = 0; i < 128; ++i) wide += "é";
    EXPECT_FALSE(P::SetStringArray("s", {wide}));
}

TEST_F(PlayerPrefsX, AnotherTypeOrACorruptBlockGivesTheDefaultAndSaysWhy) {
    P::SetIntArray("ints", {1, 2});
    EXPECT_TRUE(P::GetFloatArray("ints").empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ints is not a Float array"));
    EXPECT_TRUE(P::GetBoolArray("ints").empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ints is not a boolean array"));

    const struct {
        const char* name;
        std::string stored;
    } corrupt[] = {
        // Not Base64.
        {"notBase64", "***"},
        // An Int32 block of 1 + 5 bytes: no whole element.
        {"cutInts", P::ToBase64({1, 1, 0, 0, 0, 2})},
        // A Vector3 block with one float short.
        {"cutVector", P::ToBase64({5, 0, 0, 0, 0, 0, 0, 0, 0})},
        // Nine booleans claimed, one packed byte.
        {"bools", P::ToBase64({2, 9, 0, 0, 0, 0xFF})},
        // Lengths 3 and 4 over a text of five bytes.
        {"strings", P::ToBase64({3, 3, 4}) + "|abcde"},
        // No separator at all.
        {"noBar", P::ToBase64({3, 1})},
    };
    for (const auto& c : corrupt) Preferences::SetString(c.name, c.stored);
    log.Clear();
    EXPECT_EQ(P::GetIntArray("notBase64", 5, 1), std::vector<std::int32_t>{5});
    EXPECT_TRUE(P::GetIntArray("cutInts").empty());
    EXPECT_TRUE(P::GetVector3Array("cutVector").empty());
    EXPECT_EQ(P::GetBoolArray("bools", true, 2), (std::vector<bool>{true, true}));
    EXPECT_EQ(P::GetStringArray("strings", "-", 1), std::vector<std::string>{"-"});
    EXPECT_TRUE(P::GetStringArray("noBar").empty());
    for (const auto& c : corrupt)
        EXPECT_EQ(log.Count(LogLevel::Error, std::string("Corrupt preference file for ") + c.name),
                  1)
            << c.name;
}

}  // namespace
