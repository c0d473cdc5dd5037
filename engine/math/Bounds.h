#pragma once

#include "engine/math/Types.h"

namespace engine {

// An axis-aligned box. Faces count as inside for Contains and Intersects.
struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};  // half the size

    Bounds() = default;
    Bounds(Vector3 boxCenter, Vector3 size) : center(boxCenter), extents(size * 0.5f) {}

    Vector3 Size() const { return extents * 2.0f; }
    void SetSize(Vector3 size) { extents = size * 0.5f; }
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    void SetMinMax(Vector3 min, Vector3 max);

    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    // Grows the size by amount along every axis.
    void Expand(float amount);
    void Expand(Vector3 amount);

    bool Contains(Vector3 point) const;
    bool Intersects(const Bounds& other) const;
    // The point itself when it is inside.
    Vector3 ClosestPoint(Vector3 point) const;
    // 0 inside.
    float SqrDistance(Vector3 point) const;

    // The box around these local bounds once placed by transform (a rotated box grows).
    Bounds Transformed(const Matrix4& transform) const;
};

}  // namespace engine
