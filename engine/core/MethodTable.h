#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class Component;

namespace detail {

// Reads a binding's argument as the parameter a method takes. Numbers convert between the
// arithmetic types; anything else must match exactly.
template <class P>
bool ArgumentAs(const std::any& arg, std::remove_cvref_t<P>& out) {
    using V = std::remove_cvref_t<P>;
    if (const V* v = std::any_cast<V>(&arg)) {
        out = *v;
        return true;
    }
    if constexpr (std::is_arithmetic_v<V>) {
        if (auto* f = std::any_cast<float>(&arg)) return out = static_cast<V>(*f), true;
        if (auto* d = std::any_cast<double>(&arg)) return out = static_cast<V>(*d), true;
        if (auto* i = std::any_cast<int>(&arg)) return out = static_cast<V>(*i), true;
        if (auto* b = std::any_cast<bool>(&arg)) return out = static_cast<V>(*b), true;
    }
    if constexpr (std::is_same_v<V, std::string>) {
        if (auto* s = std::any_cast<const char*>(&arg)) return out = *s, true;
    }
    return false;
}

}  // namespace detail

// The methods of a component type that may be called by name: timed calls, messages and
// bindings authored in content. A type fills its table in a static `DeclareMethods(MethodTable&)`;
// a derived type calls its base's first.
class MethodTable {
public:
    using Call = std::function<bool(Component&, const std::any&)>;

    template <class C>
    void Add(std::string name, void (C::*method)()) {
        calls_[std::move(name)] = [method](Component& c, const std::any&) {
            (static_cast<C&>(c).*method)();
            return true;
        };
    }

    template <class C, class P>
    void Add(std::string name, void (C::*method)(P)) {
        calls_[std::move(name)] = [method](Component& c, const std::any& arg) {
            std::remove_cvref_t<P> value{};
            if (!detail::ArgumentAs<P>(arg, value)) return false;
            (static_cast<C&>(c).*method)(value);
            return true;
        };
    }

    const Call* Find(std::string_view name) const {
        auto it = calls_.find(name);
        return it == calls_.end() ? nullptr : &it->second;
    }
    bool Empty() const { return calls_.empty(); }

private:
    std::map<std::string, Call, std::less<>> calls_;
};

}  // namespace engine
