#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/PipelineLensFlareData.h"

namespace engine {

// The render pipeline's lens-flare component (the newer form of LensFlare), drawing a shared
// flare description at its object's position.
class PipelineLensFlare : public Component {
public:
    float intensity = 1.0f;
    float scale = 1.0f;
    // Whether a light on the same object dims the flare by its cone.
    bool attenuationByLightShape = true;
    std::shared_ptr<PipelineLensFlareData> lensFlareData;
};

}  // namespace engine
