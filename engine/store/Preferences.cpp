#include "engine/store/Preferences.h"

#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <variant>

#include "engine/core/Log.h"
#include "engine/store/JsonRecord.h"
#include "engine/store/StoreFile.h"

namespace engine {

namespace {

using Value = std::variant<std::string, int, float>;
using Values = std::map<std::string, Value, std::less<>>;

struct PreferencesState {
    std::mutex mutex;
    StoreFile file{"Preferences", "preferences.json"};
    Values values;
    bool loaded = false;
};

PreferencesState& State() {
    static PreferencesState state;
    return state;
}

bool IsUtf8(std::string_view text) {
    try {
        (void)nlohmann::json(std::string(text)).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

std::optional<Value> FromJsonValue(const nlohmann::json& value) {
    if (value.is_string()) return Value(value.get<std::string>());
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (!std::in_range<int>(n)) return std::nullopt;
        return Value(static_cast<int>(n));
    }
    if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        if (!std::in_range<int>(n)) return std::nullopt;
        return Value(static_cast<int>(n));
    }
    if (value.is_number_float()) {
        const float f = static_cast<float>(value.get<double>());
        if (!std::isfinite(f)) return std::nullopt;
        return Value(f);
    }
    return std::nullopt;
}

nlohmann::json ToJsonValue(const Value& value) {
    // nlohmann always writes a fraction or an exponent for a float ("3.0"), which keeps it apart
    // from an integer when the file is read back.
    return std::visit(
        [](const auto& v) -> nlohmann::json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, float>)
                return json_detail::ShortestDouble(v);
            else
                return v;
        },
        value);
}

void ReadFile(PreferencesState& s) {
    s.values.clear();
    s.loaded = true;
    auto document = s.file.Open();
    if (!document) return;
    Values values;
    for (const auto& [key, item] : document->items()) {
        auto value = FromJsonValue(item);
        if (!value) {
            s.file.SetAside("has an unusable value under \"" + key + "\"");
            return;
        }
        values.emplace(key, std::move(*value));
    }
    s.values = std::move(values);
}

// Every public call goes through here: it loads the file on first use.
PreferencesState& Loaded(std::unique_lock<std::mutex>& lock) {
    PreferencesState& s = State();
    lock = std::unique_lock(s.mutex);
    if (!s.loaded) ReadFile(s);
    return s;
}

template <class T>
void Set(std::string_view key, T value) {
    std::unique_lock<std::mutex> lock;
    PreferencesState& s = Loaded(lock);
    auto it = s.values.find(key);
    if (it == s.values.end())
        s.values.emplace(std::string(key), Value(std::move(value)));
    else
        it->second = std::move(value);
}

template <class T>
T Get(std::string_view key, T defaultValue) {
    std::unique_lock<std::mutex> lock;
    PreferencesState& s = Loaded(lock);
    const auto it = s.values.find(key);
    if (it == s.values.end()) return defaultValue;
    const T* value = std::get_if<T>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

void Refuse(std::string_view key, std::string_view why) {
    Log::Error("Preferences: \"" + std::string(key) + "\" not set: " + std::string(why));
}

// The file is JSON, which holds only UTF-8 text: refuse the rest up front rather than fail every
// later save.
bool Utf8OrRefused(std::string_view key, std::string_view text) {
    if (IsUtf8(text)) return true;
    Refuse(key, "text is not valid UTF-8");
    return false;
}

}  // namespace

void Preferences::SetString(std::string_view key, std::string_view value) {
    if (!Utf8OrRefused(key, key) || !Utf8OrRefused(key, value)) return;
    Set(key, std::string(value));
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    return Get(key, std::string(defaultValue));
}

void Preferences::SetInt(std::string_view key, int value) {
    if (!Utf8OrRefused(key, key)) return;
    Set(key, value);
}

int Preferences::GetInt(std::string_view key, int defaultValue) {
    return Get(key, defaultValue);
}

void Preferences::SetFloat(std::string_view key, float value) {
    if (!Utf8OrRefused(key, key)) return;
    if (!std::isfinite(value)) {
        Refuse(key, "non-finite number");
        return;
    }
    Set(key, value);
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    return Get(key, defaultValue);
}

bool Preferences::HasKey(std::string_view key) {
    std::unique_lock<std::mutex> lock;
    PreferencesState& s = Loaded(lock);
    return s.values.find(key) != s.values.end();
}

void Preferences::DeleteKey(std::string_view key) {
    std::unique_lock<std::mutex> lock;
    PreferencesState& s = Loaded(lock);
    if (auto it = s.values.find(key); it != s.values.end()) s.values.erase(it);
}

void Preferences::DeleteAll() {
    std::unique_lock<std::mutex> lock;
    Loaded(lock).values.clear();
}

bool Preferences::Save() {
    std::unique_lock<std::mutex> lock;
    PreferencesState& s = Loaded(lock);
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : s.values) document[key] = ToJsonValue(value);
    return s.file.Write(document);
}

void Preferences::Reset() {
    PreferencesState& s = State();
    std::lock_guard lock(s.mutex);
    ReadFile(s);
}

}  // namespace engine
