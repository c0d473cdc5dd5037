#pragma once

#include <memory>

#include "engine/core/Object.h"

class VELK_CarController;

// A part of one vehicle. The main controller hands itself to every part at its creation.
class IVELK_Component {
public:
    virtual ~IVELK_Component() = default;
    virtual void Initialize(VELK_CarController* connectedCarController) = 0;
    // Lets a part be held by engine::Ref through this interface.
    virtual const std::shared_ptr<engine::Life>& LifeToken() const = 0;
};
