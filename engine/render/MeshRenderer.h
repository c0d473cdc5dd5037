#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// Draws the mesh of the MeshFilter on the same object.
class MeshRenderer : public Renderer {
public:
    // The filter's mesh bounds; empty without a filter or mesh.
    Bounds localBounds() const override;
};

}  // namespace engine
