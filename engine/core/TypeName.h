#pragma once

#include <string>
#include <string_view>

namespace engine {

namespace detail {

// Qualified name as the compiler spells it in a function signature; stable for one compiler.
template <class T>
constexpr std::string_view RawTypeName() {
#if defined(__clang__) || defined(__GNUC__)
    std::string_view f = __PRETTY_FUNCTION__;
    const std::string_view key = "T = ";
    const auto start = f.find(key) + key.size();
    const auto end = f.find_first_of(";]", start);
    return f.substr(start, end - start);
#else
#error "TypeName needs a compiler that spells template arguments in __PRETTY_FUNCTION__"
#endif
}

std::string TidyTypeName(std::string_view raw);

}  // namespace detail

// The name a type prints as in logs and object names: the class name with its namespaces joined
// by '.', the engine's own namespace left out ("VELK_Engine", "Tevrin.Controller", "Rigidbody").
template <class T>
const std::string& TypeName() {
    static const std::string name = detail::TidyTypeName(detail::RawTypeName<T>());
    return name;
}

}  // namespace engine
