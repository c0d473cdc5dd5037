#include "engine/ui/Button.h"

#include "engine/core/ReferenceMap.h"

namespace engine {

void Button::Click() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
    clicked.Raise();
}

void Button::RemapReferences(const ReferenceMap& map) {
    onClick.Remap(map);
}

}  // namespace engine
