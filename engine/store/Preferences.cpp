#include "engine/store/Preferences.h"

#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/store/JsonRecord.h"
#include "engine/store/StoreFile.h"

namespace engine {

namespace {

using Value = std::variant<std::string, int, float>;
using Values = std::map<std::string, Value, std::less<>>;

struct PreferencesState {
    std::mutex mutex;
    StoreFile file{"Preferences", "preferences.json", Preferences::kMaxFileBytes};
    Values values;
    // The file as it was read, for a copy to keep before a save replaces a value of it that
    // could not be read.
    std::string original;
    bool loaded = false;
};

PreferencesState& State() {
    static PreferencesState state;
    return state;
}

std::string Quoted(const std::filesystem::path& path) {
    return fmt::format("\"{}\"", path.string());
}

constexpr const char* kNotAValue = "expected a string or a number, got ";

// Reads the file's object of key -> value without building a tree, so that each value is judged
// from its text: an integer too large for 64 bits parses as a float, and only its text tells that
// it was written as an integer. A value that is not a preference is dropped on its own.
class FileReader final : public nlohmann::json_sax<nlohmann::json> {
public:
    Values values;
    std::vector<std::pair<std::string, std::string>> dropped;  // key, why
    bool isObject = false;
    bool tooDeep = false;

    bool null() override { return Drop(std::string(kNotAValue) + "null"); }
    bool boolean(bool) override { return Drop(std::string(kNotAValue) + "boolean"); }
    bool number_integer(number_integer_t n) override { return Integer(n); }
    bool number_unsigned(number_unsigned_t n) override { return Integer(n); }
    bool number_float(number_float_t n, const string_t& text) override {
        if (text.find_first_of(".eE") == string_t::npos) return Drop("integer out of range");
        const float f = static_cast<float>(n);
        if (!std::isfinite(f)) return Drop("number out of range");
        return Take(Value(f));
    }
    bool string(string_t& text) override { return Take(Value(std::move(text))); }
    bool binary(binary_t&) override { return Drop(std::string(kNotAValue) + "binary"); }
    bool start_object(std::size_t) override { return Open(true); }
    bool key(string_t& name) override {
        if (depth_ == 1) key_ = std::move(name);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    template <class N>
    bool Integer(N n) {
        if (!std::in_range<int>(n)) return Drop("integer out of range");
        return Take(Value(static_cast<int>(n)));
    }
    // Only the top object's own values count.
    bool Take(Value value) {
        if (depth_ == 1 && isObject) values.insert_or_assign(key_, std::move(value));
        return true;
    }
    bool Drop(std::string why) {
        if (depth_ == 1 && isObject) {
            values.erase(key_);
            dropped.emplace_back(key_, std::move(why));
        }
        return true;
    }
    bool Open(bool object) {
        if (depth_ >= kMaxJsonDepth) {
            tooDeep = true;
            return false;
        }
        if (depth_ == 0) isObject = object;
        if (depth_ == 1) Drop(std::string(kNotAValue) + (object ? "object" : "array"));
        ++depth_;
        return true;
    }
    bool Close() {
        --depth_;
        return true;
    }

    int depth_ = 0;
    std::string key_;
};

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
    s.original.clear();
    s.loaded = true;
    auto text = s.file.OpenText();
    if (!text) return;
    FileReader reader;
    const bool parsed = nlohmann::json::sax_parse(*text, &reader);
    if (reader.tooDeep)
        return s.file.SetAside(fmt::format("is nested deeper than {} levels", kMaxJsonDepth));
    if (!parsed) return s.file.SetAside("is not valid JSON");
    if (!reader.isObject) return s.file.SetAside("is not a JSON object");
    for (const auto& [key, why] : reader.dropped)
        Log::Warning("Preferences: \"" + key + "\" in " + Quoted(s.file.Path()) +
                     " could not be read (" + why + ") and was left out");
    s.values = std::move(reader.values);
    s.original = std::move(*text);
    // The next save leaves the dropped values out.
    if (!reader.dropped.empty())
        s.file.KeepCopy(fmt::format("has {} unreadable value{}", reader.dropped.size(),
                                    reader.dropped.size() == 1 ? "" : "s"),
                        &s.original);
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

void Preferences::KeepCopyOfUnreadable(std::string_view key) {
    std::unique_lock<std::mutex> lock;
    PreferencesState& s = Loaded(lock);
    if (s.original.empty()) return;
    s.file.KeepCopy("has an unreadable value under \"" + std::string(key) + "\"", &s.original);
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
