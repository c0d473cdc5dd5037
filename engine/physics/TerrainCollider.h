#pragma once

#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

struct btTriangleInfoMap;

namespace engine {

class TerrainData;

// The heightfield of a terrain as a static collider. Its material is the collider's shared
// material. Set the data again after changing its heights.
class TerrainCollider : public Collider {
public:
    TerrainCollider();
    TerrainCollider(const TerrainCollider& other);
    ~TerrainCollider() override;

    const std::shared_ptr<TerrainData>& terrainData() const { return data_; }
    void SetTerrainData(std::shared_ptr<TerrainData> data);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) override;
    Vector3 ShapeOffset(const Vector3& scale) const override;
    bool IsConcave() const override { return true; }

private:
    std::shared_ptr<TerrainData> data_;
    // The heights in metres, as the built shape reads them.
    std::vector<float> samples_;
    std::unique_ptr<btTriangleInfoMap> edgeInfo_;
    Vector3 size_{0.0f};
    float minHeight_ = 0.0f;
    float maxHeight_ = 0.0f;
};

}  // namespace engine
