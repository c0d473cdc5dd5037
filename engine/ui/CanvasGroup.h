#pragma once

#include "engine/core/Component.h"

namespace engine {

// Settings for a subtree of widgets: an enabled group that is not interactable makes the
// selectable widgets below it non-interactable, and one that does not block raycasts lets
// pointer hits pass through its subtree.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine
