#include "engine/core/Binding.h"

#include "engine/core/Log.h"

namespace engine {

void Binding::Add(Component* target, std::string method, std::any constant) {
    Entry& entry = entries_.emplace_back(
        Entry{Ref<Component>(target), std::move(method), std::move(constant)});
    if (target && !target->HasMethod(entry.method)) {
        Log::Error("Binding names " + entry.method + ", which " + target->ToString() +
                   " does not declare; the binding will not call it.");
        entry.reported = true;
    }
}

void Binding::Invoke(const std::any& argument) const {
    // Copy: a target may change the list it is called from.
    const auto entries = entries_;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        Component* target = e.target.Get();
        if (!target) continue;
        const std::any& arg = e.constant.has_value() ? e.constant : argument;
        if (!target->CallMethod(e.method, arg) && !e.reported) {
            Log::Error("Binding could not call " + e.method + " on " + target->ToString());
            // The flag lives on the list's own entry; the copy is only what this call walks.
            if (i < entries_.size() && entries_[i].target.Get() == target &&
                entries_[i].method == e.method)
                entries_[i].reported = true;
        }
    }
}

}  // namespace engine
