#pragma once

#include <string>

#include "engine/math/Types.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

namespace content {

// The pieces the game's screens are laid out from. Positions are the pivot's offset from the
// anchor point, in canvas pixels of a 1920 × 1080 canvas, y up.
engine::SceneObject* MakeCanvas(const std::string& name, int sortingOrder = 0);
// A canvas laid out on a reference size in pixels (the framework's screens use 1280 × 720).
engine::SceneObject* MakeCanvas(const std::string& name, int sortingOrder,
                                engine::Vector2 reference);
// A rectangle that fills its parent.
engine::SceneObject* MakePanel(engine::SceneObject& parent, const std::string& name,
                               bool backdrop = true);
// A rectangle at a point of its parent: anchor (0..1 each way), offset of its centre from there
// and size.
engine::SceneObject* MakeRect(engine::SceneObject& parent, const std::string& name,
                              engine::Vector2 anchor, engine::Vector2 offset, engine::Vector2 size);
engine::Text* MakeLabel(engine::SceneObject& parent, const std::string& name,
                        const std::string& text, engine::Vector2 anchor, engine::Vector2 offset,
                        engine::Vector2 size = {400.0f, 60.0f}, int fontSize = 36);
// A button with an image to hit and a child "Label".
engine::Button* MakeButton(engine::SceneObject& parent, const std::string& name,
                           const std::string& label, engine::Vector2 anchor, engine::Vector2 offset,
                           engine::Vector2 size = {360.0f, 90.0f});

}  // namespace content
