#include "engine/ui/Button.h"

#include "engine/core/ReferenceMap.h"

namespace engine {

void Button::Click() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
    clicked.Raise();
}

}  // namespace engine
