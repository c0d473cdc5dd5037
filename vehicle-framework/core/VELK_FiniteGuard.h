#pragma once

#include <string_view>

#include "engine/math/Types.h"
#include "vehicle-framework/core/VELK_Inputs.h"

namespace engine {
class Component;
}

// Keeps non-finite numbers from outside out of a vehicle, where one NaN would stay in the
// engine's speed for good. Such a value reads as 0; the first one a source gives is logged as a
// warning and later ones from that source are not. Each source holds its own guard.
class VELK_FiniteGuard {
public:
    // `owner` and `what` only name the value in the warning.
    float Filter(float value, const engine::Component& owner, std::string_view what);
    // The snapshot with each non-finite value as 0; `snapshot` names it in the warning.
    VELK_Inputs Filter(const VELK_Inputs& inputs, const engine::Component& owner,
                       std::string_view snapshot);

    // For one-off calls (a spawn, a transport), which warn every time: a non-finite coordinate
    // reads as 0, and a rotation with a non-finite part as no rotation.
    static engine::Vector3 Position(const engine::Vector3& position, std::string_view source);
    static engine::Quaternion Rotation(const engine::Quaternion& rotation, std::string_view source);

    bool warned = false;
};
