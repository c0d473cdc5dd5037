#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/ReferenceMap.h"

namespace engine {

void Dropdown::Set(int value, bool notify) {
    const int last = std::max(0, static_cast<int>(options.size()) - 1);
    const int v = std::clamp(value, 0, last);
    if (v == value_) return;
    value_ = v;
    if (!notify) return;
    onValueChanged.Invoke(value_);
    valueChanged.Raise(value_);
}

void Dropdown::RemapReferences(const ReferenceMap& map) {
    onValueChanged.Remap(map);
}

}  // namespace engine
