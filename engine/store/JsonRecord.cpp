#include "engine/store/JsonRecord.h"

#include <charconv>
#include <system_error>

namespace engine::json_detail {

namespace {

constexpr const char* kComponentNames[] = {"x", "y", "z", "w"};

// Joins a path segment in front of the path collected so far: "a" + "b" = "a.b", "a" + "[1]" =
// "a[1]".
void Prefix(Failure& failure, std::string segment) {
    if (!failure.path.empty() && failure.path.front() != '[') segment += '.';
    failure.path.insert(0, segment);
}

}  // namespace

Outcome KindError(std::string_view expected, const nlohmann::json& value) {
    return Failure{{}, "expected " + std::string(expected) + ", got " + value.type_name()};
}

Outcome Fail(std::string message) {
    return Failure{{}, std::move(message)};
}

void PrefixField(Failure& failure, std::string_view name) {
    Prefix(failure, std::string(name));
}

void PrefixIndex(Failure& failure, std::size_t index) {
    Prefix(failure, "[" + std::to_string(index) + "]");
}

std::string Describe(const Failure& failure) {
    return failure.path.empty() ? failure.message : failure.path + ": " + failure.message;
}

std::optional<nlohmann::json> Parse(std::string_view text) {
    auto value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

JsonResult<std::string> Dump(const nlohmann::json& value) {
    try {
        return value.dump();
    } catch (const nlohmann::json::exception&) {
        // The only failure of dump(): a string that is not valid UTF-8.
        return JsonError{"text is not valid UTF-8"};
    }
}

double ShortestDouble(float value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double parsed = 0.0;
    if (written.ec != std::errc() || std::from_chars(text, written.ptr, parsed).ec != std::errc() ||
        static_cast<float>(parsed) != value)
        return static_cast<double>(value);
    return parsed;
}

Outcome ReadComponents(const nlohmann::json& in, float* const* components, std::size_t count) {
    if (!in.is_object()) return KindError("an object", in);
    for (std::size_t i = 0; i < count; ++i) {
        const auto it = in.find(kComponentNames[i]);
        if (it == in.end()) continue;
        if (auto failure = ReadFloat(*it, *components[i])) {
            PrefixField(*failure, kComponentNames[i]);
            return failure;
        }
    }
    return std::nullopt;
}

Outcome WriteComponents(const float* const* components, std::size_t count, nlohmann::json& out) {
    out = nlohmann::json::object();
    for (std::size_t i = 0; i < count; ++i) {
        if (auto failure = WriteFloat(*components[i], out[kComponentNames[i]])) {
            PrefixField(*failure, kComponentNames[i]);
            return failure;
        }
    }
    return std::nullopt;
}

}  // namespace engine::json_detail
