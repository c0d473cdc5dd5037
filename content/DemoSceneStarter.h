#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/math/Types.h"

class VELK_CarController;

namespace content {

// Brings a demo scene to life once its objects exist: the scene manager first, so it hears the
// camera, the dashboard and the vehicle announce themselves, then those three. A scene is built
// as one batch, in which a vehicle's controller would announce itself before a scene manager of
// the same batch listens.
class DemoSceneStarter : public engine::Component {
public:
    std::shared_ptr<engine::Template> vehicle;
    engine::Vector3 spawnPosition{0.0f};
    float spawnHeading = 0.0f;
    bool controllable = true;
    bool camera = true;
    bool dashboard = true;
    bool telemetry = false;
    // A driver character in the seat.
    bool driver = true;

    VELK_CarController* spawned = nullptr;

    void OnStart() override;
};

}  // namespace content
