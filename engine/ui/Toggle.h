#pragma once

#include "engine/core/Binding.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

// An on/off switch; a click flips it when interactable. A change runs the authored binding (with
// the new state) and the code event.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Binding onValueChanged;
    Event<bool> valueChanged;

    Toggle() = default;
    Toggle(const Toggle& other)
        : Selectable(other), onValueChanged(other.onValueChanged), isOn_(other.isOn_) {}

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    void OnPointerClick(const PointerEventData&) override;
    void RemapReferences(const ReferenceMap& map) override;

private:
    void Set(bool on, bool notify);

    bool isOn_ = false;
};

}  // namespace engine
