#pragma once

#include "engine/core/Binding.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A click runs the authored binding, then the code event. Copies keep the binding (remapped
// into the copied hierarchy) and start with no code handlers.
class Button : public Selectable, public IPointerClickHandler {
public:
    Binding onClick;
    Event<> clicked;

    Button() = default;
    Button(const Button& other) : Selectable(other), onClick(other.onClick) {}

    // Does nothing unless the button is active, enabled and interactable.
    void Click();

    void OnPointerClick(const PointerEventData&) override { Click(); }
    void RemapReferences(const ReferenceMap& map) override;
};

}  // namespace engine
