#pragma once

#include "engine/core/Component.h"

// Moves a scene object that needs no driver along its own forward axis at a constant speed.
class TrafficCarController : public engine::Component {
public:
    // Units per second.
    float speed = 10.0f;

    void OnFrame() override;
};
