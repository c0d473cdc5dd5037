#include "vehicle-framework/customization/VELK_PlayerPrefsX.h"

#include <array>
#include <bit>
#include <optional>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/store/JsonRecord.h"
#include "engine/store/Preferences.h"

namespace {

using ArrayType = VELK_PlayerPrefsX::ArrayType;
using Bytes = std::vector<std::uint8_t>;

constexpr std::array<const char*, 8> kTypeNames = {"Float",   "Int32",   "Bool",       "String",
                                                   "Vector2", "Vector3", "Quaternion", "Color"};

const char* NameOf(ArrayType type) {
    return kTypeNames[static_cast<std::size_t>(type)];
}

void Corrupt(std::string_view key) {
    engine::Log::Error(fmt::format("Corrupt preference file for {}", key));
}

void PutU32(Bytes& bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint32_t GetU32(const Bytes& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
    return value;
}

// Each numeric element type as its 32-bit components, in stored order.
template <class T>
struct Element;
template <>
struct Element<float> {
    static constexpr ArrayType kType = ArrayType::Float;
    static constexpr int kCount = 1;
    static void Put(float v, std::uint32_t* out) { out[0] = std::bit_cast<std::uint32_t>(v); }
    static float Get(const std::uint32_t* in) { return std::bit_cast<float>(in[0]); }
};
template <>
struct Element<std::int32_t> {
    static constexpr ArrayType kType = ArrayType::Int32;
    static constexpr int kCount = 1;
    static void Put(std::int32_t v, std::uint32_t* out) { out[0] = static_cast<std::uint32_t>(v); }
    static std::int32_t Get(const std::uint32_t* in) { return static_cast<std::int32_t>(in[0]); }
};
template <class T, ArrayType Type, int Count>
struct Floats {
    static constexpr ArrayType kType = Type;
    static constexpr int kCount = Count;
    static void Put(const T& v, std::uint32_t* out) {
        for (int i = 0; i < Count; ++i) out[i] = std::bit_cast<std::uint32_t>(Component(v, i));
    }
    static T Get(const std::uint32_t* in) {
        T v{};
        for (int i = 0; i < Count; ++i) Component(v, i) = std::bit_cast<float>(in[i]);
        return v;
    }
    template <class V>
    static auto& Component(V& v, int i) {
        if constexpr (std::is_same_v<std::remove_const_t<V>, engine::Color>) {
            return i == 0 ? v.r : i == 1 ? v.g : i == 2 ? v.b : v.a;
        } else if constexpr (std::is_same_v<std::remove_const_t<V>, engine::Quaternion>) {
            return i == 0 ? v.x : i == 1 ? v.y : i == 2 ? v.z : v.w;
        } else {
            return v[i];
        }
    }
};
template <>
struct Element<engine::Vector2> : Floats<engine::Vector2, ArrayType::Vector2, 2> {};
template <>
struct Element<engine::Vector3> : Floats<engine::Vector3, ArrayType::Vector3, 3> {};
template <>
struct Element<engine::Quaternion> : Floats<engine::Quaternion, ArrayType::Quaternion, 4> {};
template <>
struct Element<engine::Color> : Floats<engine::Color, ArrayType::Color, 4> {};

bool Store(std::string_view key, std::string_view text) {
    // The store refuses text that is not UTF-8; say so as a failed set.
    if (!engine::IsUtf8(text) || !engine::IsUtf8(key)) return false;
    engine::Preferences::SetString(key, text);
    return true;
}

template <class T>
bool SetArray(std::string_view key, const std::vector<T>& values) {
    using E = Element<T>;
    Bytes bytes;
    bytes.reserve(1 + values.size() * 4 * E::kCount);
    bytes.push_back(static_cast<std::uint8_t>(E::kType));
    for (const T& value : values) {
        std::uint32_t components[E::kCount];
        E::Put(value, components);
        for (std::uint32_t c : components) PutU32(bytes, c);
    }
    return Store(key, VELK_PlayerPrefsX::ToBase64(bytes));
}

// The stored block under the key; none, with the message, when it cannot be decoded.
std::optional<Bytes> StoredBlock(std::string_view key, std::string_view text) {
    Bytes bytes;
    if (!VELK_PlayerPrefsX::FromBase64(text, bytes) || bytes.empty()) {
        Corrupt(key);
        return std::nullopt;
    }
    return bytes;
}

template <class T>
std::vector<T> GetArray(std::string_view key, const std::vector<T>& fallback = {}) {
    using E = Element<T>;
    if (!engine::Preferences::HasKey(key)) return fallback;
    const std::optional<Bytes> bytes = StoredBlock(key, engine::Preferences::GetString(key));
    if (!bytes) return fallback;
    if ((*bytes)[0] != static_cast<std::uint8_t>(E::kType)) {
        engine::Log::Error(fmt::format("{} is not a {} array", key, NameOf(E::kType)));
        return {};
    }
    constexpr std::size_t kElementSize = 4 * E::kCount;
    if ((bytes->size() - 1) % kElementSize != 0) {
        Corrupt(key);
        return fallback;
    }
    std::vector<T> values;
    values.reserve((bytes->size() - 1) / kElementSize);
    for (std::size_t at = 1; at < bytes->size(); at += kElementSize) {
        std::uint32_t components[E::kCount];
        for (int i = 0; i < E::kCount; ++i) components[i] = GetU32(*bytes, at + 4 * i);
        values.push_back(E::Get(components));
    }
    return values;
}

template <class T>
std::vector<T> Filled(const T& value, int size) {
    return std::vector<T>(static_cast<std::size_t>(std::max(size, 0)), value);
}

// A single value kept as a float array; a stored array too short gives zero.
template <class T>
T GetSingle(std::string_view key, const T& defaultValue) {
    if (!engine::Preferences::HasKey(key)) return defaultValue;
    const std::vector<float> floats = GetArray<float>(key);
    constexpr int kCount = Element<T>::kCount;
    if (floats.size() < static_cast<std::size_t>(kCount)) return T{};
    std::uint32_t components[kCount];
    for (int i = 0; i < kCount; ++i) components[i] = std::bit_cast<std::uint32_t>(floats[i]);
    return Element<T>::Get(components);
}

template <class T>
bool SetSingle(std::string_view key, const T& value) {
    constexpr int kCount = Element<T>::kCount;
    std::uint32_t components[kCount];
    Element<T>::Put(value, components);
    std::vector<float> floats;
    for (std::uint32_t c : components) floats.push_back(std::bit_cast<float>(c));
    return SetArray(key, floats);
}

}  // namespace

bool VELK_PlayerPrefsX::SetBool(std::string_view name, bool value) {
    engine::Preferences::SetInt(name, value ? 1 : 0);
    return true;
}

bool VELK_PlayerPrefsX::GetBool(std::string_view name) {
    return engine::Preferences::GetInt(name) == 1;
}

bool VELK_PlayerPrefsX::GetBool(std::string_view name, bool defaultValue) {
    return engine::Preferences::GetInt(name, defaultValue ? 1 : 0) == 1;
}

void VELK_PlayerPrefsX::SetLong(std::string_view key, std::int64_t value) {
    const auto bits = static_cast<std::uint64_t>(value);
    engine::Preferences::SetInt(std::string(key) + "_lowBits",
                                static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)));
    engine::Preferences::SetInt(std::string(key) + "_highBits",
                                static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32)));
}

std::int64_t VELK_PlayerPrefsX::GetLong(std::string_view key) {
    return GetLong(key, 0);
}

std::int64_t VELK_PlayerPrefsX::GetLong(std::string_view key, std::int64_t defaultValue) {
    const auto bits = static_cast<std::uint64_t>(defaultValue);
    const auto low = static_cast<std::uint32_t>(
        engine::Preferences::GetInt(std::string(key) + "_lowBits",
                                    static_cast<std::int32_t>(static_cast<std::uint32_t>(bits))));
    const auto high = static_cast<std::uint32_t>(engine::Preferences::GetInt(
        std::string(key) + "_highBits",
        static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32))));
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(high) << 32) | low);
}

bool VELK_PlayerPrefsX::SetVector2(std::string_view key, const engine::Vector2& value) {
    return SetSingle(key, value);
}
engine::Vector2 VELK_PlayerPrefsX::GetVector2(std::string_view key) {
    return GetSingle(key, engine::Vector2(0.0f));
}
engine::Vector2 VELK_PlayerPrefsX::GetVector2(std::string_view key,
                                              const engine::Vector2& defaultValue) {
    return GetSingle(key, defaultValue);
}
bool VELK_PlayerPrefsX::SetVector3(std::string_view key, const engine::Vector3& value) {
    return SetSingle(key, value);
}
engine::Vector3 VELK_PlayerPrefsX::GetVector3(std::string_view key) {
    return GetSingle(key, engine::Vector3(0.0f));
}
engine::Vector3 VELK_PlayerPrefsX::GetVector3(std::string_view key,
                                              const engine::Vector3& defaultValue) {
    return GetSingle(key, defaultValue);
}
bool VELK_PlayerPrefsX::SetQuaternion(std::string_view key, const engine::Quaternion& value) {
    return SetSingle(key, value);
}
engine::Quaternion VELK_PlayerPrefsX::GetQuaternion(std::string_view key) {
    return GetSingle(key, engine::Quaternion(0.0f, 0.0f, 0.0f, 0.0f));
}
engine::Quaternion VELK_PlayerPrefsX::GetQuaternion(std::string_view key,
                                                    const engine::Quaternion& defaultValue) {
    return GetSingle(key, defaultValue);
}
bool VELK_PlayerPrefsX::SetColor(std::string_view key, const engine::Color& value) {
    return SetSingle(key, value);
}
engine::Color VELK_PlayerPrefsX::GetColor(std::string_view key) {
    return GetSingle(key, engine::Color());
}
engine::Color VELK_PlayerPrefsX::GetColor(std::string_view key, const engine::Color& defaultValue) {
    return GetSingle(key, defaultValue);
}

bool VELK_PlayerPrefsX::SetIntArray(std::string_view key, const std::vector<std::int32_t>& v) {
    return SetArray(key, v);
}
bool VELK_PlayerPrefsX::SetFloatArray(std::string_view key, const std::vector<float>& v) {
    return SetArray(key, v);
}
bool VELK_PlayerPrefsX::SetVector2Array(std::string_view key,
                                        const std::vector<engine::Vector2>& v) {
    return SetArray(key, v);
}
bool VELK_PlayerPrefsX::SetVector3Array(std::string_view key,
                                        const std::vector<engine::Vector3>& v) {
    return SetArray(key, v);
}
bool VELK_PlayerPrefsX::SetQuaternionArray(std::string_view key,
                                           const std::vector<engine::Quaternion>& v) {
    return SetArray(key, v);
}
bool VELK_PlayerPrefsX::SetColorArray(std::string_view key, const std::vector<engine::Color>& v) {
    return SetArray(key, v);
}

std::vector<std::int32_t> VELK_PlayerPrefsX::GetIntArray(std::string_view key) {
    return GetArray<std::int32_t>(key);
}
std::vector<std::int32_t> VELK_PlayerPrefsX::GetIntArray(std::string_view key, std::int32_t d,
                                                         int size) {
    return GetArray<std::int32_t>(key, Filled(d, size));
}
std::vector<float> VELK_PlayerPrefsX::GetFloatArray(std::string_view key) {
    return GetArray<float>(key);
}
std::vector<float> VELK_PlayerPrefsX::GetFloatArray(std::string_view key, float d, int size) {
    return GetArray<float>(key, Filled(d, size));
}
std::vector<engine::Vector2> VELK_PlayerPrefsX::GetVector2Array(std::string_view key) {
    return GetArray<engine::Vector2>(key);
}
std::vector<engine::Vector2> VELK_PlayerPrefsX::GetVector2Array(std::string_view key,
                                                                const engine::Vector2& d,
                                                                int size) {
    return GetArray<engine::Vector2>(key, Filled(d, size));
}
std::vector<engine::Vector3> VELK_PlayerPrefsX::GetVector3Array(std::string_view key) {
    return GetArray<engine::Vector3>(key);
}
std::vector<engine::Vector3> VELK_PlayerPrefsX::GetVector3Array(std::string_view key,
                                                                const engine::Vector3& d,
                                                                int size) {
    return GetArray<engine::Vector3>(key, Filled(d, size));
}
std::vector<engine::Quaternion> VELK_PlayerPrefsX::GetQuaternionArray(std::string_view key) {
    return GetArray<engine::Quaternion>(key);
}
std::vector<engine::Quaternion> VELK_PlayerPrefsX::GetQuaternionArray(std::string_view key,
                                                                      const engine::Quaternion& d,
                                                                      int size) {
    return GetArray<engine::Quaternion>(key, Filled(d, size));
}
std::vector<engine::Color> VELK_PlayerPrefsX::GetColorArray(std::string_view key) {
    return GetArray<engine::Color>(key);
}
std::vector<engine::Color> VELK_PlayerPrefsX::GetColorArray(std::string_view key,
                                                            const engine::Color& d, int size) {
    return GetArray<engine::Color>(key, Filled(d, size));
}

bool VELK_PlayerPrefsX::SetBoolArray(std::string_view key, const std::vector<bool>& values) {
    Bytes bytes{static_cast<std::uint8_t>(ArrayType::Bool)};
    PutU32(bytes, static_cast<std::uint32_t>(values.size()));
    bytes.resize(5 + (values.size() + 7) / 8, 0);
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i]) bytes[5 + i / 8] |= static_cast<std::uint8_t>(1u << (i % 8));
    return Store(key, ToBase64(bytes));
}

std::vector<bool> VELK_PlayerPrefsX::GetBoolArray(std::string_view key) {
    return GetBoolArray(key, false, 0);
}

std::vector<bool> VELK_PlayerPrefsX::GetBoolArray(std::string_view key, bool d, int size) {
    if (!engine::Preferences::HasKey(key)) return Filled(d, size);
    const std::optional<Bytes> bytes = StoredBlock(key, engine::Preferences::GetString(key));
    if (!bytes) return Filled(d, size);
    if ((*bytes)[0] != static_cast<std::uint8_t>(ArrayType::Bool)) {
        engine::Log::Error(fmt::format("{} is not a boolean array", key));
        return {};
    }
    if (bytes->size() < 5) {
        Corrupt(key);
        return Filled(d, size);
    }
    const std::size_t count = GetU32(*bytes, 1);
    // The stored count must match the packed bytes, or the block was cut or padded.
    if (bytes->size() != 5 + (count + 7) / 8) {
        Corrupt(key);
        return Filled(d, size);
    }
    std::vector<bool> values(count);
    for (std::size_t i = 0; i < count; ++i) values[i] = ((*bytes)[5 + i / 8] >> (i % 8)) & 1u;
    return values;
}

bool VELK_PlayerPrefsX::SetStringArray(std::string_view key,
                                       const std::vector<std::string>& values) {
    Bytes bytes{static_cast<std::uint8_t>(ArrayType::String)};
    std::string text;
    for (const std::string& value : values) {
        if (value.size() > 255) {
            engine::Log::Error(
                fmt::format("Strings cannot be longer than 255 characters when setting {}", key));
            return false;
        }
        bytes.push_back(static_cast<std::uint8_t>(value.size()));
        text += value;
    }
    return Store(key, ToBase64(bytes) + "|" + text);
}

std::vector<std::string> VELK_PlayerPrefsX::GetStringArray(std::string_view key) {
    return GetStringArray(key, std::string(), 0);
}

std::vector<std::string> VELK_PlayerPrefsX::GetStringArray(std::string_view key,
                                                           const std::string& d, int size) {
    if (!engine::Preferences::HasKey(key)) return Filled(d, size);
    const std::string stored = engine::Preferences::GetString(key);
    const std::size_t bar = stored.find('|');
    if (bar == std::string::npos) {
        Corrupt(key);
        return Filled(d, size);
    }
    const std::optional<Bytes> bytes = StoredBlock(key, std::string_view(stored).substr(0, bar));
    if (!bytes) return Filled(d, size);
    if ((*bytes)[0] != static_cast<std::uint8_t>(ArrayType::String)) {
        engine::Log::Error(fmt::format("{} is not a string array", key));
        return {};
    }
    const std::string_view text = std::string_view(stored).substr(bar + 1);
    std::vector<std::string> values;
    std::size_t at = 0;
    for (std::size_t i = 1; i < bytes->size(); ++i) {
        const std::size_t length = (*bytes)[i];
        // The lengths are UTF-8 bytes; a text shorter than they add up to was cut.
        if (at + length > text.size()) {
            Corrupt(key);
            return Filled(d, size);
        }
        values.emplace_back(text.substr(at, length));
        at += length;
    }
    return values;
}

void VELK_PlayerPrefsX::ShowArrayType(std::string_view key) {
    std::string stored = engine::Preferences::GetString(key);
    if (const std::size_t bar = stored.find('|'); bar != std::string::npos) stored.resize(bar);
    Bytes bytes;
    if (!FromBase64(stored, bytes) || bytes.empty() || bytes[0] >= kTypeNames.size()) return;
    engine::Log::Info(
        fmt::format("{} is a {} array", key, NameOf(static_cast<ArrayType>(bytes[0]))));
}

namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::string VELK_PlayerPrefsX::ToBase64(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t chunk = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (n > 1) chunk |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (n > 2) chunk |= bytes[i + 2];
        for (std::size_t k = 0; k < 4; ++k)
            out += k <= n ? kAlphabet[(chunk >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

bool VELK_PlayerPrefsX::FromBase64(std::string_view text, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    if (text.size() % 4 != 0) return false;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t chunk = 0;
        int padding = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            std::uint32_t value = 0;
            if (c == '=') {
                // Padding only at the very end, at most two.
                if (i + 4 != text.size() || k < 2) return false;
                ++padding;
            } else {
                if (padding) return false;
                const std::size_t at = kAlphabet.find(c);
                if (at == std::string_view::npos) return false;
                value = static_cast<std::uint32_t>(at);
            }
            chunk = (chunk << 6) | value;
        }
        bytes.push_back(static_cast<std::uint8_t>(chunk >> 16));
        if (padding < 2) bytes.push_back(static_cast<std::uint8_t>(chunk >> 8));
        if (padding < 1) bytes.push_back(static_cast<std::uint8_t>(chunk));
    }
    return true;
}
