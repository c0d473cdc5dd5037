#include "engine/store/JsonRecord.h"

#include <charconv>
#include <system_error>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace engine {

namespace {

const std::string& TooDeep() {
    static const std::string text =
        "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return text;
}

// Walks the tree with its own stack: the point is to vet trees too deep to recurse over.
template <class Json>
bool NestedDeeperThan(const Json& root, int limit) {
    std::vector<std::pair<const Json*, int>> pending{{&root, 0}};
    while (!pending.empty()) {
        const auto [node, outer] = pending.back();
        pending.pop_back();
        if (!node->is_structured()) continue;
        if (outer + 1 > limit) return true;
        for (const auto& child : *node) pending.emplace_back(&child, outer + 1);
    }
    return false;
}

// Checks without building a tree; the parser keeps its own stack, so depth costs it nothing.
class Checker final : public nlohmann::json_sax<nlohmann::json> {
public:
    JsonCheck check;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Open(true); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    bool Open(bool object) {
        if (depth_ >= kMaxJsonDepth) {
            check.tooDeep = true;
            return false;
        }
        if (depth_ == 0) check.isObject = object;
        ++depth_;
        return true;
    }
    bool Close() {
        --depth_;
        return true;
    }
    int depth_ = 0;
};

}  // namespace

JsonCheck CheckJson(std::string_view text) {
    Checker checker;
    checker.check.valid = nlohmann::json::sax_parse(text, &checker) && !checker.check.tooDeep;
    return checker.check;
}

// The parser's own depth callback is not used: nlohmann's callback parser scans the enclosing
// container at the end of every value, which is quadratic in a long list of records.
template <class Json>
JsonResult<Json> ParseJson(std::string_view text) {
    const JsonCheck check = CheckJson(text);
    if (check.tooDeep) return JsonError{TooDeep()};
    if (!check.valid) return JsonError{"malformed JSON"};
    Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded()) return JsonError{"malformed JSON"};
    return value;
}

template JsonResult<nlohmann::json> ParseJson(std::string_view);
template JsonResult<OrderedJson> ParseJson(std::string_view);

template <class Json>
JsonResult<std::string> DumpJson(const Json& value, int maxDepth) {
    if (NestedDeeperThan(value, maxDepth)) return JsonError{TooDeep()};
    try {
        return value.dump();
    } catch (const nlohmann::json::exception&) {
        // The only other failure of dump(): a string that is not valid UTF-8.
        return JsonError{"text is not valid UTF-8"};
    }
}

template JsonResult<std::string> DumpJson(const nlohmann::json&, int);
template JsonResult<std::string> DumpJson(const OrderedJson&, int);

bool IsUtf8(std::string_view text) {
    try {
        (void)nlohmann::json(std::string(text)).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

}  // namespace engine

namespace engine::json_detail {

namespace {

// Joins a path segment in front of the path collected so far: "a" + "b" = "a.b", "a" + "[1]" =
// "a[1]".
void Prefix(Failure& failure, std::string segment) {
    if (!failure.path.empty() && failure.path.front() != '[') segment += '.';
    failure.path.insert(0, segment);
}

}  // namespace

Outcome KindError(std::string_view expected, const char* typeName) {
    return Failure{{}, "expected " + std::string(expected) + ", got " + typeName};
}

Outcome Fail(std::string message) {
    return Failure{{}, std::move(message)};
}

void PrefixField(Failure& failure, std::string_view name) {
    Prefix(failure, std::string(name));
}

void PrefixIndex(Failure& failure, std::size_t index) {
    Prefix(failure, fmt::format("[{}]", index));
}

std::string Describe(const Failure& failure) {
    return failure.path.empty() ? failure.message : failure.path + ": " + failure.message;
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

}  // namespace engine::json_detail
