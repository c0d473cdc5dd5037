#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

// A list of (target, method name[, constant argument]) authored in content: a button's click,
// a drivetrain stage's output. Invoking calls each target's declared method by name; an entry
// whose target is gone is skipped. An entry with a constant argument passes it; one without
// passes the argument given to Invoke.
//
// A name the target does not declare is reported once, when the entry is added; an entry that
// fails when called (a name never declared, an argument that does not fit) is reported once, not
// at every call, since an output binding is called every physics step.
class Binding {
public:
    struct Entry {
        Ref<Component> target;
        std::string method;
        std::any constant;
        // The entry's failure was logged already.
        mutable bool reported = false;
    };

    void Add(Component* target, std::string method) { Add(target, std::move(method), {}); }
    void Add(Component* target, std::string method, std::any constant);
    void Clear() { entries_.clear(); }
    int Count() const { return static_cast<int>(entries_.size()); }
    const std::vector<Entry>& Entries() const { return entries_; }
    std::vector<Entry>& Entries() { return entries_; }

    void Invoke(const std::any& argument = {}) const;

    // For copied hierarchies: targets inside the original point at the copies.
    template <class Map>
    void Remap(const Map& map) {
        for (auto& e : entries_) map.Remap(e.target);
    }

private:
    std::vector<Entry> entries_;
};

}  // namespace engine
