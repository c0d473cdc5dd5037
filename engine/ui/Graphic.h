#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

// Something drawn on a canvas. Enabled graphics that are raycast targets are what pointer hits
// find (with the RectTransform of their object).
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
};

}  // namespace engine
