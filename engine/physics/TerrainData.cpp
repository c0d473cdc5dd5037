#include "engine/physics/TerrainData.h"

namespace engine {

bool TerrainData::SetHeights(int, int, std::vector<float>) {
    return false;
}
float TerrainData::GetHeight(int, int) const {
    return 0.0f;
}
float TerrainData::GetInterpolatedHeight(float, float) const {
    return 0.0f;
}
bool TerrainData::SetAlphamaps(int, int, int, std::vector<float>) {
    return false;
}
SplatWeights TerrainData::GetAlphamaps(int, int, int, int) const {
    return {};
}

}  // namespace engine
