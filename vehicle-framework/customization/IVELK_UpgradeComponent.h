#pragma once

#include <memory>

#include "engine/core/Object.h"

class VELK_CarController;

// An upgrade manager; the controller hands it its vehicle at creation, after the parts.
class IVELK_UpgradeComponent {
public:
    virtual ~IVELK_UpgradeComponent() = default;
    virtual void Initialize(VELK_CarController* connectedCarController) = 0;
    // Lets a manager be held by engine::Ref through this interface.
    virtual const std::shared_ptr<engine::Life>& LifeToken() const = 0;
};
