#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/render/Material.h"

namespace engine {

enum class DecalScaleMode { ScaleInvariant, InheritFromHierarchy };

// Projects a material onto the surfaces inside its box (along its forward axis).
class DecalProjector : public Component {
public:
    std::shared_ptr<Material> material;
    // Width, height and projection depth of the box.
    Vector3 size{1.0f, 1.0f, 1.0f};
    // Offset of the box centre from the object, in its local axes.
    Vector3 pivot{0.0f, 0.0f, 0.5f};
    DecalScaleMode scaleMode = DecalScaleMode::ScaleInvariant;
    // 0..1 opacity.
    float fadeFactor = 1.0f;
    float drawDistance = 1000.0f;
};

}  // namespace engine
