#pragma once

#include <memory>

#include "engine/input/InputActionAsset.h"
#include "vehicle-framework/core/VELK_LoadedAsset.h"

// The action set the input manager reads, shipped as the resource "VELK_InputActions". Its maps
// and actions are addressed by position: map 0 driving, map 1 camera, map 2 recorder.
class VELK_InputActions {
public:
    std::shared_ptr<engine::InputActionAsset> inputActions;

    // The loaded "VELK_InputActions" resource; none while it is not registered.
    static std::shared_ptr<VELK_InputActions> Instance();

private:
    static inline VELK_LoadedAsset<VELK_InputActions> instance{"VELK_InputActions"};
};
