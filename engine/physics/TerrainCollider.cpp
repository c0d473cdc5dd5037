#include "engine/physics/TerrainCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/TerrainData.h"

namespace engine {

void TerrainCollider::SetTerrainData(std::shared_ptr<TerrainData> data) {
    data_ = std::move(data);
    MarkShapeDirty();
}
std::unique_ptr<btCollisionShape> TerrainCollider::BuildShape(const Vector3&) {
    return nullptr;
}
Vector3 TerrainCollider::ShapeOffset(const Vector3&) const {
    return Vector3(0.0f);
}

}  // namespace engine
