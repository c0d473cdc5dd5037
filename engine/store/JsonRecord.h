#pragma once

// JSON records: plain structs whose fields are declared once, by name, for reading and writing.
//
//     struct Progress {
//         std::string selected = "starter";
//         std::int64_t money = 0;
//         std::vector<Part> parts;
//     };
//     ENGINE_JSON_RECORD(Progress, selected, money, parts);
//
// The macro goes at namespace scope, in the namespace of the struct, after it (it is found by
// argument-dependent lookup). Each field is written under its C++ name exactly. Field types:
// bool, integers, float, double, enums (as their integer value), std::string, engine::Vector2/3/4
// and engine::Quaternion (as {"x":..,"y":..,"z":..[,"w":..]}), other declared records,
// std::shared_ptr of a declared record (a record shared by reference), and std::vector of any of
// these. An enum field needs its range declared once, likewise at namespace scope in the enum's
// namespace: ENGINE_JSON_ENUM(Drive, Front, All) accepts the values from Front to All inclusive.
//
// A shared record that is none is left out of its parent record when written, so it reads back as
// none; as a vector element or on its own it cannot be written (an error). Reading never writes
// through a shared pointer: it reads into a new record, a copy of the one pointed at (or a fresh
// one), and points the field at it, so whoever else holds the old record keeps it unchanged.
//
// Reading (FromJson, ReadJson):
// - malformed text is an error ("malformed JSON"), and so is text nested deeper than
//   kMaxJsonDepth arrays and objects ("nested deeper than 64 levels");
// - a field missing from the text keeps the value it had (the member initialiser for FromJson);
//   a missing vector or quaternion component likewise;
// - a key the record does not declare is ignored;
// - a value of the wrong kind (a string where a number is, null anywhere, an array where an
//   object is, a fraction or an out-of-range value for an integer, a value too large for a float,
//   an integer outside an enum's declared range) is an error naming the field path, e.g.
//   "parts[2].spring.rate: expected a number, got string";
// - on any error the target is left exactly as it was: the read goes into a copy.
// Writing (ToJson, WriteJson): a NaN or infinite float or double is refused with an error naming
// the field ("tint.x: cannot write a non-finite number"), because JSON has no such numbers and
// writing null would make the whole record unreadable later. An enum outside its range, text that
// is not valid UTF-8 and a tree nested too deeply are refused too. Nothing here throws.

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Types.h"
#include "engine/store/JsonResult.h"

namespace engine {

// The deepest nesting of arrays and objects read or written. Saved records nest a few levels;
// a limit keeps the recursive writer and tree copies far from the end of the stack whatever a
// file holds.
inline constexpr int kMaxJsonDepth = 64;

// Records are written into trees that keep their members in the order written (the record's
// declared field order); reading finds members by name in either kind of tree.
using OrderedJson = nlohmann::ordered_json;

// What a pass over a text finds without building anything: whether it is one JSON value, whether
// it nests deeper than kMaxJsonDepth (the pass stops there), and whether it is an object.
struct JsonCheck {
    bool valid = false;
    bool tooDeep = false;
    bool isObject = false;
};
JsonCheck CheckJson(std::string_view text);

// Parses text without throwing: the value, or "malformed JSON", or "nested deeper than 64
// levels" (checked before the tree is built, so a deep text never becomes a deep tree). The
// time is linear in the text. For nlohmann::json (the default) and OrderedJson.
template <class Json = nlohmann::json>
JsonResult<Json> ParseJson(std::string_view text);
// Compact text, whose size grows only linearly with nesting; "text is not valid UTF-8" or
// "nested deeper than 64 levels" instead of throwing. For nlohmann::json and OrderedJson. A value
// that will sit inside containers of a file gives the levels left to it as maxDepth, so that the
// file as a whole stays readable.
template <class Json>
JsonResult<std::string> DumpJson(const Json& value, int maxDepth = kMaxJsonDepth);
// Whether JSON can hold the text as a string.
bool IsUtf8(std::string_view text);

namespace json_detail {

template <class Record, class Member>
struct Field {
    const char* name;
    Member Record::*member;
};

template <class Record, class Member>
constexpr Field<Record, Member> MakeField(const char* name, Member Record::*member) {
    return {name, member};
}

// A failure on the way down; the path is built on the way back up, so success costs nothing.
struct Failure {
    std::string path;
    std::string message;
};
using Outcome = std::optional<Failure>;

Outcome KindError(std::string_view expected, const char* typeName);
Outcome Fail(std::string message);
void PrefixField(Failure& failure, std::string_view name);
void PrefixIndex(Failure& failure, std::size_t index);
std::string Describe(const Failure& failure);

template <class T>
struct IsStdVector : std::false_type {};
template <class T, class A>
struct IsStdVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class T>
struct IsFloatVec : std::false_type {};
template <glm::length_t L, glm::qualifier Q>
struct IsFloatVec<glm::vec<L, float, Q>> : std::bool_constant<(L >= 2 && L <= 4)> {};

template <class T>
struct IsFloatQuat : std::false_type {};
template <glm::qualifier Q>
struct IsFloatQuat<glm::qua<float, Q>> : std::true_type {};

template <class T>
inline constexpr bool kUnsupported = false;

}  // namespace json_detail

// A struct declared with ENGINE_JSON_RECORD.
template <class T>
concept JsonRecordType = requires(const T* record) {
    EngineJsonFields(record);
};

// An enum declared with ENGINE_JSON_ENUM.
template <class T>
concept JsonEnumType = std::is_enum_v<T> && requires(const T* value) {
    EngineJsonEnumRange(value);
};

namespace json_detail {

template <class Json, class T>
Outcome ReadValue(const Json& in, T& out);
template <class Json, class T>
Outcome WriteValue(const T& in, Json& out);

template <class Json, class T>
Outcome ReadInteger(const Json& in, T& out) {
    if (!in.is_number_integer()) return KindError("an integer", in.type_name());
    if (in.is_number_unsigned()) {
        const auto value = in.template get<std::uint64_t>();
        if (!std::in_range<T>(value)) return Fail("integer out of range");
        out = static_cast<T>(value);
    } else {
        const auto value = in.template get<std::int64_t>();
        if (!std::in_range<T>(value)) return Fail("integer out of range");
        out = static_cast<T>(value);
    }
    return std::nullopt;
}

template <class Json, class T>
Outcome ReadFloat(const Json& in, T& out) {
    if (!in.is_number()) return KindError("a number", in.type_name());
    const double value = in.template get<double>();
    // Text cannot hold one (the parser rejects 1e999), but a tree built in code can.
    if (!std::isfinite(value)) return Fail("non-finite number");
    // Rounds to the nearest float: 3.4028235e38 is the largest one, 1e39 becomes infinity.
    const T converted = static_cast<T>(value);
    if (!std::isfinite(converted)) return Fail("number out of range");
    out = converted;
    return std::nullopt;
}

// The double whose shortest text reads back as this float: 0.1f is written "0.1", not
// "0.10000000149011612".
double ShortestDouble(float value);

template <class Json, class T>
Outcome WriteFloat(T in, Json& out) {
    if (!std::isfinite(in)) return Fail("cannot write a non-finite number");
    if constexpr (std::is_same_v<T, float>)
        out = ShortestDouble(in);
    else
        out = static_cast<double>(in);
    return std::nullopt;
}

template <JsonEnumType T>
constexpr bool InEnumRange(T value) {
    using U = std::underlying_type_t<T>;
    constexpr auto range = EngineJsonEnumRange(static_cast<const T*>(nullptr));
    return static_cast<U>(value) >= static_cast<U>(range.first) &&
           static_cast<U>(value) <= static_cast<U>(range.second);
}

// Vectors and quaternions: named float components ("x", "y", "z", "w"), read like record fields.
inline constexpr const char* kComponentNames[] = {"x", "y", "z", "w"};

template <class Json>
Outcome ReadComponents(const Json& in, float* const* components, std::size_t count) {
    if (!in.is_object()) return KindError("an object", in.type_name());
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

template <class Json>
Outcome WriteComponents(const float* const* components, std::size_t count, Json& out) {
    out = Json::object();
    for (std::size_t i = 0; i < count; ++i) {
        if (auto failure = WriteFloat(*components[i], out[kComponentNames[i]])) {
            PrefixField(*failure, kComponentNames[i]);
            return failure;
        }
    }
    return std::nullopt;
}

template <class Record>
auto FieldsOf() {
    return EngineJsonFields(static_cast<const Record*>(nullptr));
}

// A field missing from the object keeps its value.
template <class Json, class Record, class Member>
Outcome ReadField(const Json& in, Record& out, const Field<Record, Member>& field) {
    const auto it = in.find(field.name);
    if (it == in.end()) return std::nullopt;
    auto failure = ReadValue(*it, out.*(field.member));
    if (failure) PrefixField(*failure, field.name);
    return failure;
}

template <class Json, class Record, class Member>
Outcome WriteField(const Record& in, Json& out, const Field<Record, Member>& field) {
    if constexpr (IsSharedPtr<Member>::value) {
        if (!(in.*(field.member))) return std::nullopt;
    }
    auto failure = WriteValue(in.*(field.member), out[field.name]);
    if (failure) PrefixField(*failure, field.name);
    return failure;
}

template <class Json, class T>
Outcome ReadValue(const Json& in, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!in.is_boolean()) return KindError("a boolean", in.type_name());
        out = in.template get<bool>();
        return std::nullopt;
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(JsonEnumType<T>, "declare the enum's range with ENGINE_JSON_ENUM");
        std::underlying_type_t<T> raw{};
        if (auto failure = ReadInteger(in, raw)) return failure;
        if (!InEnumRange(static_cast<T>(raw))) return Fail("enumeration value out of range");
        out = static_cast<T>(raw);
        return std::nullopt;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(in, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        return ReadFloat(in, out);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!in.is_string()) return KindError("a string", in.type_name());
        out = in.template get_ref<const std::string&>();
        return std::nullopt;
    } else if constexpr (IsFloatVec<T>::value) {
        float* components[T::length()];
        for (glm::length_t i = 0; i < T::length(); ++i) components[i] = &out[i];
        return ReadComponents(in, components, T::length());
    } else if constexpr (IsFloatQuat<T>::value) {
        float* const components[] = {&out.x, &out.y, &out.z, &out.w};
        return ReadComponents(in, components, 4);
    } else if constexpr (IsStdVector<T>::value) {
        if (!in.is_array()) return KindError("an array", in.type_name());
        T items;
        items.reserve(in.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            typename T::value_type item{};
            if (auto failure = ReadValue(in[i], item)) {
                PrefixIndex(*failure, i);
                return failure;
            }
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return std::nullopt;
    } else if constexpr (IsSharedPtr<T>::value) {
        using Element = typename T::element_type;
        static_assert(JsonRecordType<Element>, "a shared field points at a declared record");
        auto fresh = out ? std::make_shared<Element>(*out) : std::make_shared<Element>();
        if (auto failure = ReadValue(in, *fresh)) return failure;
        out = std::move(fresh);
        return std::nullopt;
    } else if constexpr (JsonRecordType<T>) {
        if (!in.is_object()) return KindError("an object", in.type_name());
        Outcome failure;
        // Stops at the first failing field.
        std::apply(
            [&](const auto&... field) { (void)((failure = ReadField(in, out, field)) || ...); },
            FieldsOf<T>());
        return failure;
    } else {
        static_assert(kUnsupported<T>, "not a JSON field type: declare it with ENGINE_JSON_RECORD");
    }
}

template <class Json, class T>
Outcome WriteValue(const T& in, Json& out) {
    if constexpr (std::is_same_v<T, bool>) {
        out = in;
        return std::nullopt;
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(JsonEnumType<T>, "declare the enum's range with ENGINE_JSON_ENUM");
        if (!InEnumRange(in)) return Fail("cannot write an enumeration value out of range");
        out = static_cast<std::underlying_type_t<T>>(in);
        return std::nullopt;
    } else if constexpr (std::is_integral_v<T>) {
        out = in;
        return std::nullopt;
    } else if constexpr (std::is_floating_point_v<T>) {
        return WriteFloat(in, out);
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = in;
        return std::nullopt;
    } else if constexpr (IsFloatVec<T>::value) {
        const float* components[T::length()];
        for (glm::length_t i = 0; i < T::length(); ++i) components[i] = &in[i];
        return WriteComponents(components, T::length(), out);
    } else if constexpr (IsFloatQuat<T>::value) {
        const float* const components[] = {&in.x, &in.y, &in.z, &in.w};
        return WriteComponents(components, 4, out);
    } else if constexpr (IsStdVector<T>::value) {
        out = Json::array();
        std::size_t index = 0;
        for (const auto& element : in) {
            Json item;
            if (auto failure = WriteValue(element, item)) {
                PrefixIndex(*failure, index);
                return failure;
            }
            out.push_back(std::move(item));
            ++index;
        }
        return std::nullopt;
    } else if constexpr (IsSharedPtr<T>::value) {
        if (!in) return Fail("cannot write a missing record");
        return WriteValue(*in, out);
    } else if constexpr (JsonRecordType<T>) {
        out = Json::object();
        Outcome failure;
        std::apply(
            [&](const auto&... field) { (void)((failure = WriteField(in, out, field)) || ...); },
            FieldsOf<T>());
        return failure;
    } else {
        static_assert(kUnsupported<T>, "not a JSON field type: declare it with ENGINE_JSON_RECORD");
    }
}

}  // namespace json_detail

// Reads a parsed value (nlohmann::json or OrderedJson) into `out`. Returns the error text, or
// nothing on success; on an error `out` is unchanged.
template <class Json, class T>
[[nodiscard]] std::optional<std::string> ReadJson(const Json& in, T& out) {
    try {
        T copy = out;
        if (auto failure = json_detail::ReadValue(in, copy)) return json_detail::Describe(*failure);
        out = std::move(copy);
        return std::nullopt;
    } catch (const std::exception& e) {
        return std::string("JSON read failed: ") + e.what();
    }
}

// Writes `in` as a JSON value into `out` (OrderedJson keeps the fields in declared order; a
// nlohmann::json sorts them). Returns the error text, or nothing on success; on an error `out` is
// unchanged.
template <class T, class Json>
[[nodiscard]] std::optional<std::string> WriteJson(const T& in, Json& out) {
    try {
        Json value;
        if (auto failure = json_detail::WriteValue(in, value))
            return json_detail::Describe(*failure);
        out = std::move(value);
        return std::nullopt;
    } catch (const std::exception& e) {
        return std::string("JSON write failed: ") + e.what();
    }
}

// One element of a list, read or written on its own (a long list need never be one tree); an
// error's path starts with the element's index, as it would when the list is read whole.
template <class Json, class T>
[[nodiscard]] std::optional<std::string> ReadJsonElement(const Json& in, T& out,
                                                         std::size_t index) {
    try {
        T copy = out;
        if (auto failure = json_detail::ReadValue(in, copy)) {
            json_detail::PrefixIndex(*failure, index);
            return json_detail::Describe(*failure);
        }
        out = std::move(copy);
        return std::nullopt;
    } catch (const std::exception& e) {
        return "[" + std::to_string(index) + "]: JSON read failed: " + e.what();
    }
}

template <class T, class Json>
[[nodiscard]] std::optional<std::string> WriteJsonElement(const T& in, Json& out,
                                                          std::size_t index) {
    try {
        Json value;
        if (auto failure = json_detail::WriteValue(in, value)) {
            json_detail::PrefixIndex(*failure, index);
            return json_detail::Describe(*failure);
        }
        out = std::move(value);
        return std::nullopt;
    } catch (const std::exception& e) {
        return "[" + std::to_string(index) + "]: JSON write failed: " + e.what();
    }
}

// Parses text into a default-constructed T (fields missing from the text keep their defaults).
template <class T>
JsonResult<T> FromJson(std::string_view text) {
    const auto parsed = ParseJson(text);
    if (!parsed) return JsonError{parsed.Error()};
    T value{};
    if (auto error = ReadJson(parsed.Value(), value)) return JsonError{std::move(*error)};
    return value;
}

// Compact JSON text of `in`, its fields in declared order.
template <class T>
JsonResult<std::string> ToJson(const T& in) {
    OrderedJson value;
    if (auto error = WriteJson(in, value)) return JsonError{std::move(*error)};
    return DumpJson(value);
}

}  // namespace engine

// ENGINE_JSON_RECORD(Type, field, ...): see the top of this file. Up to 256 fields.
#define ENGINE_JSON_RECORD(Type, ...)                                         \
    [[maybe_unused]] constexpr auto EngineJsonFields(const Type*) {           \
        return std::make_tuple(ENGINE_JSON_DETAIL_FIELDS(Type, __VA_ARGS__)); \
    }                                                                         \
    static_assert(std::is_class_v<Type>, "ENGINE_JSON_RECORD declares the fields of a struct")

// ENGINE_JSON_ENUM(Type, first, last): see the top of this file.
#define ENGINE_JSON_ENUM(Type, first, last)                            \
    [[maybe_unused]] constexpr auto EngineJsonEnumRange(const Type*) { \
        return std::pair{Type::first, Type::last};                     \
    }                                                                  \
    static_assert(std::is_enum_v<Type> && Type::first <= Type::last,   \
                  "ENGINE_JSON_ENUM declares the first and last value of an enum")

#define ENGINE_JSON_DETAIL_FIELDS(Type, ...) \
    __VA_OPT__(ENGINE_JSON_DETAIL_EXPAND(ENGINE_JSON_DETAIL_FIELD_STEP(Type, __VA_ARGS__)))
#define ENGINE_JSON_DETAIL_FIELD_STEP(Type, field, ...)    \
    ::engine::json_detail::MakeField(#field, &Type::field) \
        __VA_OPT__(, ENGINE_JSON_DETAIL_FIELD_AGAIN ENGINE_JSON_DETAIL_PARENS(Type, __VA_ARGS__))
#define ENGINE_JSON_DETAIL_FIELD_AGAIN() ENGINE_JSON_DETAIL_FIELD_STEP
#define ENGINE_JSON_DETAIL_PARENS ()
#define ENGINE_JSON_DETAIL_EXPAND(...)                     \
    ENGINE_JSON_DETAIL_EXPAND4(ENGINE_JSON_DETAIL_EXPAND4( \
        ENGINE_JSON_DETAIL_EXPAND4(ENGINE_JSON_DETAIL_EXPAND4(__VA_ARGS__))))
#define ENGINE_JSON_DETAIL_EXPAND4(...)                    \
    ENGINE_JSON_DETAIL_EXPAND3(ENGINE_JSON_DETAIL_EXPAND3( \
        ENGINE_JSON_DETAIL_EXPAND3(ENGINE_JSON_DETAIL_EXPAND3(__VA_ARGS__))))
#define ENGINE_JSON_DETAIL_EXPAND3(...)                    \
    ENGINE_JSON_DETAIL_EXPAND2(ENGINE_JSON_DETAIL_EXPAND2( \
        ENGINE_JSON_DETAIL_EXPAND2(ENGINE_JSON_DETAIL_EXPAND2(__VA_ARGS__))))
#define ENGINE_JSON_DETAIL_EXPAND2(...)                    \
    ENGINE_JSON_DETAIL_EXPAND1(ENGINE_JSON_DETAIL_EXPAND1( \
        ENGINE_JSON_DETAIL_EXPAND1(ENGINE_JSON_DETAIL_EXPAND1(__VA_ARGS__))))
#define ENGINE_JSON_DETAIL_EXPAND1(...) __VA_ARGS__
