/*
 * Implements box operations on a centre and half-size, converting to corner points where growing
 * or comparing boxes is simpler. A default box is a point at the origin, so growing it by
 * Encapsulate keeps the origin inside.
 */
#include "engine/math/Bounds.h"

#include <cmath>

namespace engine {

void Bounds::SetMinMax(Vector3 min, Vector3 max) {
    // Corners 2 and 6 on an axis give extent 2 and centre 4.
    extents = (max - min) * 0.5f;
    center = min + extents;
}

void Bounds::Encapsulate(Vector3 point) {
    SetMinMax(glm::min(Min(), point), glm::max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

void Bounds::Expand(float amount) {
    // Half goes to each side: an amount of 2 moves both faces out by 1.
    extents += Vector3(amount * 0.5f);
}

void Bounds::Expand(Vector3 amount) {
    extents += amount * 0.5f;
}

bool Bounds::Contains(Vector3 point) const {
    Vector3 min = Min();
    Vector3 max = Max();
    return glm::all(glm::greaterThanEqual(point, min)) && glm::all(glm::lessThanEqual(point, max));
}

bool Bounds::Intersects(const Bounds& other) const {
    // Boxes overlap when their ranges meet on all three axes; one gap separates them.
    return glm::all(glm::lessThanEqual(Min(), other.Max())) &&
           glm::all(glm::greaterThanEqual(Max(), other.Min()));
}

Vector3 Bounds::ClosestPoint(Vector3 point) const {
    return glm::clamp(point, Min(), Max());
}

float Bounds::SqrDistance(Vector3 point) const {
    Vector3 offset = point - ClosestPoint(point);
    return glm::dot(offset, offset);
}

Bounds Bounds::Transformed(const Matrix4& transform) const {
    Bounds result;
    result.center = Vector3(transform * Vector4(center, 1.0f));
    // Each world half-extent sums the local half-extents' reach along that axis.
    for (int row = 0; row < 3; ++row) {
        float reach = 0.0f;
        // glm indexes the column first. Absolute values stop negative matrix entries from
        // cancelling reach: a quarter turn about z changes extents (2, 1, 0) to (1, 2, 0).
        for (int column = 0; column < 3; ++column)
            reach += std::abs(transform[column][row]) * extents[column];
        result.extents[row] = reach;
    }
    return result;
}

}  // namespace engine
