#pragma once

#include "engine/core/Component.h"

namespace engine {

// The render pipeline's per-camera settings, kept next to a Camera.
class CameraPipelineData : public Component {
public:
    bool renderPostProcessing = false;
};

}  // namespace engine
