#include "engine/core/Binding.h"

#include "engine/core/Log.h"

namespace engine {

void Binding::Invoke(const std::any& argument) const {
    // Copy: a target may change the list it is called from.
    const auto entries = entries_;
    for (const auto& e : entries) {
        Component* target = e.target.Get();
        if (!target) continue;
        const std::any& arg = e.constant.has_value() ? e.constant : argument;
        if (!target->CallMethod(e.method, arg)) {
            Log::Error("Binding could not call " + e.method + " on " + target->ToString());
        }
    }
}

}  // namespace engine
