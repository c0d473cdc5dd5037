#include "engine/physics/TerrainCollider.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/physics/TerrainData.h"

namespace engine {

TerrainCollider::TerrainCollider() = default;

TerrainCollider::TerrainCollider(const TerrainCollider& other)
    : Collider(other), data_(other.data_) {}

TerrainCollider::~TerrainCollider() {
    // The built shape reads the samples below.
    LeaveWorld();
}

void TerrainCollider::SetTerrainData(std::shared_ptr<TerrainData> data) {
    data_ = std::move(data);
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> TerrainCollider::BuildShape(const Vector3&) {
    edgeInfo_.reset();
    samples_.clear();
    if (!data_ || data_->heightmapRows() < 2 || data_->heightmapColumns() < 2) return nullptr;
    const int rows = data_->heightmapRows(), columns = data_->heightmapColumns();
    size_ = data_->size;
    samples_.resize(static_cast<std::size_t>(rows) * columns);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            samples_[static_cast<std::size_t>(r) * columns + c] = data_->GetHeight(r, c) * size_.y;
    minHeight_ = *std::min_element(samples_.begin(), samples_.end());
    maxHeight_ = *std::max_element(samples_.begin(), samples_.end());
    // Bullet centres the field on its box: x along columns, z along rows.
    auto shape = std::make_unique<btHeightfieldTerrainShape>(columns, rows, samples_.data(),
                                                             minHeight_, maxHeight_, 1, false);
    shape->setLocalScaling(btVector3(size_.x / static_cast<float>(columns - 1), 1.0f,
                                     size_.z / static_cast<float>(rows - 1)));
    edgeInfo_ = std::make_unique<btTriangleInfoMap>();
    btGenerateInternalEdgeInfo(shape.get(), edgeInfo_.get());
    return shape;
}

Vector3 TerrainCollider::ShapeOffset(const Vector3&) const {
    return Vector3(0.5f * size_.x, 0.5f * (minHeight_ + maxHeight_), 0.5f * size_.z);
}

}  // namespace engine
