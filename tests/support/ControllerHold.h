#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"

class VELK_CarController;

namespace testing_support {

// Holds chosen controller values fixed, so a part can be measured with the stages around it held
// still. It writes them at the start of every physics step and right after the controller's own
// frame, before any part reads them. Sits on the vehicle's root next to the controller.
class ControllerHold : public engine::Component {
public:
    static constexpr int ExecutionOrder = -5;

    // `field` may be declared in one of the controller's bases.
    template <class T, class Owner, class V>
    void Set(T Owner::*field, V value) {
        holds_.push_back([field, value](VELK_CarController& car) { car.*field = T(value); });
        Apply();
    }
    void Clear() { holds_.clear(); }

    void OnFrame() override { Apply(); }
    void OnPhysicsStep() override { Apply(); }

private:
    void Apply();

    std::vector<std::function<void(VELK_CarController&)>> holds_;
};

}  // namespace testing_support
