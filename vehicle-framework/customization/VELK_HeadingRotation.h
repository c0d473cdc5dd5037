#pragma once

#include <cmath>

#include "engine/math/Types.h"

// The demo scripts keep only a rotation's heading: its y and w parts, x and z dropped. That
// leaves a rotation of less than unit length, so it is normalised before use; none at all
// (every part 0) reads as no turn.
class VELK_HeadingRotation {
public:
    static engine::Quaternion Of(const engine::Quaternion& rotation) {
        return engine::Quaternion(rotation.w, 0.0f, rotation.y, 0.0f);
    }
    static engine::Quaternion Normalized(const engine::Quaternion& rotation) {
        const float length = std::sqrt(rotation.w * rotation.w + rotation.x * rotation.x +
                                       rotation.y * rotation.y + rotation.z * rotation.z);
        if (!(length > 1e-6f)) return engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
        return engine::Quaternion(rotation.w / length, rotation.x / length, rotation.y / length,
                                  rotation.z / length);
    }
};
