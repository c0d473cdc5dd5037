#include "engine/ui/Toggle.h"

#include "engine/core/ReferenceMap.h"

namespace engine {

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    if (!notify) return;
    onValueChanged.Invoke(isOn_);
    valueChanged.Raise(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::RemapReferences(const ReferenceMap& map) {
    onValueChanged.Remap(map);
}

}  // namespace engine
