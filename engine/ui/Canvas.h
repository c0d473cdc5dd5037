#pragma once

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace engine {

// The root of a screen-space UI. Its rectangle covers the screen: `size` canvas pixels from the
// lower-left corner, y up; a canvas pixel is `scaleFactor` screen pixels wide. Canvases with a
// higher sorting order lie on top.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    Vector2 size{1920.0f, 1080.0f};
    float scaleFactor = 1.0f;
};

}  // namespace engine
