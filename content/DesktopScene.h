#pragma once

#include "engine/math/Types.h"

namespace engine {
class Button;
class Camera;
class Canvas;
class SceneObject;
class Slider;
class Text;
}  // namespace engine

namespace content {

// A small scene a player could recognise, for the window tests and the desktop benchmark: a
// straight three-lane road of 100 m box tiles with grass either side, the content's reference car
// on it (registered content needed), a low sun with shadows, a lamp over the road, the main camera
// behind the car, and a 1280 x 720 canvas with a labelled panel, a button and a slider. `traffic`
// more reference cars stand ahead.
struct DesktopScene {
    static constexpr engine::Vector3 kRoadColor{0.16f, 0.16f, 0.18f};

    engine::SceneObject* car = nullptr;
    engine::Camera* camera = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::Text* label = nullptr;
    engine::Button* button = nullptr;
    engine::Slider* slider = nullptr;
};

DesktopScene BuildDesktopScene(int traffic = 0);

}  // namespace content
