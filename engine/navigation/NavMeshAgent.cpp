#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Conventions.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshDetour.h"

namespace engine {

static_assert(std::is_same_v<dtPolyRef, std::uint32_t>, "Detour's polygon ids are 32 bits");

namespace {

constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 128;

}  // namespace

Vector3 NavMeshAgent::HalfExtents() const {
    // Reach a little beyond the agent's own size, so an object standing over the mesh's eroded
    // edge still finds it.
    const float across = std::max(radius, 0.0f) + 2.0f;
    return Vector3(across, std::max(height, 0.0f) + 1.0f, across);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (hasDestination_ && hasPath() && plannedVersion_ == NavMesh::Version() &&
        glm::length(target - destination_) < 1e-3f)
        return true;
    destination_ = target;
    hasDestination_ = true;
    polys_.clear();
    Refresh();
    return hasPath();
}

void NavMeshAgent::ResetPath() {
    hasDestination_ = false;
    polys_.clear();
    path_.Clear();
    desiredVelocity_ = Vector3(0.0f);
}

bool NavMeshAgent::isOnNavMesh() {
    NavMeshDetour* d = NavMesh::Detour();
    Vector3 point;
    return d && d->Nearest(transform().Position(), HalfExtents(), point) != 0;
}

void NavMeshAgent::Refresh() {
    NavMeshDetour* d = NavMesh::Detour();
    desiredVelocity_ = Vector3(0.0f);
    currentPoly_ = d ? d->Nearest(transform().Position(), HalfExtents(), onMesh_) : 0;
    if (!d || !currentPoly_ || !hasDestination_) {
        path_.Clear();
        polys_.clear();
        return;
    }
    if (plannedVersion_ != NavMesh::Version()) polys_.clear();
    // Walking on along the planned polygons drops those behind; leaving them plans anew.
    const auto here = std::find(polys_.begin(), polys_.end(), currentPoly_);
    if (here == polys_.end()) {
        if (!Plan()) return;
    } else {
        polys_.erase(polys_.begin(), here);
    }
    UpdateCorners();
}

bool NavMeshAgent::Plan() {
    NavMeshDetour* d = NavMesh::Detour();
    plannedVersion_ = NavMesh::Version();
    polys_.clear();
    path_.Clear();
    Vector3 end;
    const dtPolyRef endRef = d->Nearest(destination_, HalfExtents(), end);
    if (!endRef) return false;
    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    d->query->findPath(currentPoly_, endRef, &onMesh_.x, &end.x, &d->filter, polys, &count,
                       kMaxPathPolys);
    if (count == 0) return false;
    polys_.assign(polys, polys + count);
    pathEnd_ = end;
    if (polys[count - 1] == endRef) {
        path_.status = NavMeshPathStatus::PathComplete;
    } else {
        d->query->closestPointOnPoly(polys[count - 1], &destination_.x, &pathEnd_.x, nullptr);
        path_.status = NavMeshPathStatus::PathPartial;
    }
    return true;
}

void NavMeshAgent::UpdateCorners() {
    NavMeshDetour* d = NavMesh::Detour();
    float corners[kMaxCorners * 3];
    int count = 0;
    d->query->findStraightPath(&onMesh_.x, &pathEnd_.x, polys_.data(),
                               static_cast<int>(polys_.size()), corners, nullptr, nullptr, &count,
                               kMaxCorners);
    path_.corners.clear();
    for (int i = 0; i < count; ++i)
        path_.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    if (path_.corners.size() < 2) return;

    float remaining = 0.0f;
    for (std::size_t i = 1; i < path_.corners.size(); ++i)
        remaining += glm::length(path_.corners[i] - path_.corners[i - 1]);
    const Vector3 toNext = path_.corners[1] - path_.corners[0];
    const float distance = glm::length(toNext);
    if (distance < 1e-4f || remaining < 1e-3f) return;
    // Brakes so as to stop at the end of the path.
    const float wanted =
        std::min(std::max(speed, 0.0f), std::sqrt(2.0f * std::max(acceleration, 0.0f) * remaining));
    desiredVelocity_ = toNext / distance * wanted;
}

void NavMeshAgent::OnFrame() {
    Refresh();
    const float dt = Time::DeltaTime();
    velocity_ = MoveTowards(velocity_, desiredVelocity_, std::max(acceleration, 0.0f) * dt);
    if (!currentPoly_ || dt <= 0.0f) return;

    if (updatePosition && glm::length(velocity_) > 0.0f) {
        NavMeshDetour* d = NavMesh::Detour();
        const Vector3 target = onMesh_ + velocity_ * dt;
        Vector3 moved = onMesh_;
        dtPolyRef visited[16];
        int visitedCount = 0;
        d->query->moveAlongSurface(currentPoly_, &onMesh_.x, &target.x, &d->filter, &moved.x,
                                   visited, &visitedCount, 16);
        // The object keeps its height above the mesh.
        const Vector3 position = transform().Position();
        transform().SetPosition(moved + Vector3(0.0f, position.y - onMesh_.y, 0.0f));
    }
    const Vector3 flat(velocity_.x, 0.0f, velocity_.z);
    if (updateRotation && glm::length(flat) > 0.01f) {
        const float yaw = std::atan2(flat.x, flat.z) * 180.0f / 3.14159265f;
        const float current = transform().EulerAngles().y;
        transform().SetRotation(Euler(Vector3(
            0.0f, MoveTowardsAngle(current, yaw, std::max(angularSpeed, 0.0f) * dt), 0.0f)));
    }
}

void NavMeshAgent::OnDisable() {
    velocity_ = Vector3(0.0f);
    desiredVelocity_ = Vector3(0.0f);
}

}  // namespace engine
