#pragma once

#include "engine/core/Component.h"

namespace engine {

// Base of the widgets a player operates (buttons, sliders, toggles, drop-downs).
class Selectable : public Component {
public:
    bool interactable = true;

    // Its own flag and every enabled canvas group on its object and above it.
    bool IsInteractable() const;
};

}  // namespace engine
