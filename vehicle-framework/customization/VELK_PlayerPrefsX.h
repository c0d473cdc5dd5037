#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Types.h"

// Values the preferences store cannot hold directly: booleans, 64-bit integers, vectors,
// quaternions, colours, and arrays of these, of integers, floats, booleans and strings. An array
// is a byte block (its type first, then little-endian 32-bit components) stored as Base64 text;
// a string array adds "|" and the strings themselves, their lengths in the block counted in
// UTF-8 bytes. A stored block that does not fit its type reads as the default, with an error.
class VELK_PlayerPrefsX {
public:
    enum class ArrayType : std::uint8_t {
        Float = 0,
        Int32 = 1,
        Bool = 2,
        String = 3,
        Vector2 = 4,
        Vector3 = 5,
        Quaternion = 6,
        Color = 7
    };

    static bool SetBool(std::string_view name, bool value);
    static bool GetBool(std::string_view name);
    static bool GetBool(std::string_view name, bool defaultValue);

    static void SetLong(std::string_view key, std::int64_t value);
    static std::int64_t GetLong(std::string_view key);
    static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue);

    static bool SetVector2(std::string_view key, const engine::Vector2& value);
    static engine::Vector2 GetVector2(std::string_view key);
    static engine::Vector2 GetVector2(std::string_view key, const engine::Vector2& defaultValue);
    static bool SetVector3(std::string_view key, const engine::Vector3& value);
    static engine::Vector3 GetVector3(std::string_view key);
    static engine::Vector3 GetVector3(std::string_view key, const engine::Vector3& defaultValue);
    static bool SetQuaternion(std::string_view key, const engine::Quaternion& value);
    static engine::Quaternion GetQuaternion(std::string_view key);
    static engine::Quaternion GetQuaternion(std::string_view key,
                                            const engine::Quaternion& defaultValue);
    static bool SetColor(std::string_view key, const engine::Color& value);
    static engine::Color GetColor(std::string_view key);
    static engine::Color GetColor(std::string_view key, const engine::Color& defaultValue);

    static bool SetIntArray(std::string_view key, const std::vector<std::int32_t>& values);
    static bool SetFloatArray(std::string_view key, const std::vector<float>& values);
    static bool SetBoolArray(std::string_view key, const std::vector<bool>& values);
    static bool SetStringArray(std::string_view key, const std::vector<std::string>& values);
    static bool SetVector2Array(std::string_view key, const std::vector<engine::Vector2>& values);
    static bool SetVector3Array(std::string_view key, const std::vector<engine::Vector3>& values);
    static bool SetQuaternionArray(std::string_view key,
                                   const std::vector<engine::Quaternion>& values);
    static bool SetColorArray(std::string_view key, const std::vector<engine::Color>& values);

    // Without a default, a missing key gives an empty array; with one, an array of defaultSize
    // elements of defaultValue.
    static std::vector<std::int32_t> GetIntArray(std::string_view key);
    static std::vector<std::int32_t> GetIntArray(std::string_view key, std::int32_t defaultValue,
                                                 int defaultSize);
    static std::vector<float> GetFloatArray(std::string_view key);
    static std::vector<float> GetFloatArray(std::string_view key, float defaultValue,
                                            int defaultSize);
    static std::vector<bool> GetBoolArray(std::string_view key);
    static std::vector<bool> GetBoolArray(std::string_view key, bool defaultValue, int defaultSize);
    static std::vector<std::string> GetStringArray(std::string_view key);
    static std::vector<std::string> GetStringArray(std::string_view key,
                                                   const std::string& defaultValue,
                                                   int defaultSize);
    static std::vector<engine::Vector2> GetVector2Array(std::string_view key);
    static std::vector<engine::Vector2> GetVector2Array(std::string_view key,
                                                        const engine::Vector2& defaultValue,
                                                        int defaultSize);
    static std::vector<engine::Vector3> GetVector3Array(std::string_view key);
    static std::vector<engine::Vector3> GetVector3Array(std::string_view key,
                                                        const engine::Vector3& defaultValue,
                                                        int defaultSize);
    static std::vector<engine::Quaternion> GetQuaternionArray(std::string_view key);
    static std::vector<engine::Quaternion> GetQuaternionArray(
        std::string_view key, const engine::Quaternion& defaultValue, int defaultSize);
    static std::vector<engine::Color> GetColorArray(std::string_view key);
    static std::vector<engine::Color> GetColorArray(std::string_view key,
                                                    const engine::Color& defaultValue,
                                                    int defaultSize);

    // Logs key + " is a " + the type's name + " array".
    static void ShowArrayType(std::string_view key);

    static std::string ToBase64(const std::vector<std::uint8_t>& bytes);
    // False for text that is not Base64.
    static bool FromBase64(std::string_view text, std::vector<std::uint8_t>& bytes);
};
