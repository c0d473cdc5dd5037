#pragma once

#include <string>
#include <utility>
#include <variant>

namespace engine {

// The error side of a JsonResult: a readable text naming the field path where it can.
struct JsonError {
    std::string message;
};

// A value or the reason there is none. C++20 has no std::expected; this is the small part of it
// the stores need. Value() on an error throws std::bad_variant_access: check Ok() first.
template <class T>
class JsonResult {
public:
    JsonResult(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    JsonResult(JsonError error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool Ok() const { return state_.index() == 0; }
    explicit operator bool() const { return Ok(); }

    const T& Value() const& { return std::get<0>(state_); }
    T& Value() & { return std::get<0>(state_); }
    T&& Value() && { return std::get<0>(std::move(state_)); }

    // Empty when Ok().
    const std::string& Error() const {
        static const std::string none;
        return Ok() ? none : std::get<1>(state_).message;
    }

private:
    std::variant<T, JsonError> state_;
};

}  // namespace engine
