#include "engine/physics/TerrainData.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

bool TerrainData::SetHeights(int rows, int columns, std::vector<float> heights) {
    if (rows < 2 || columns < 2 ||
        heights.size() != static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns)) {
        Log::Error("TerrainData heights must be a grid of at least 2 x 2 values");
        return false;
    }
    for (float& h : heights) h = std::isfinite(h) ? std::clamp(h, 0.0f, 1.0f) : 0.0f;
    rows_ = rows;
    columns_ = columns;
    heights_ = std::move(heights);
    return true;
}

float TerrainData::GetHeight(int row, int column) const {
    if (row < 0 || column < 0 || row >= rows_ || column >= columns_) return 0.0f;
    return heights_[static_cast<std::size_t>(row) * columns_ + column];
}

float TerrainData::GetInterpolatedHeight(float x, float z) const {
    if (rows_ < 2 || columns_ < 2 || size.x <= 0.0f || size.z <= 0.0f) return 0.0f;
    const float fx = std::clamp(x / size.x, 0.0f, 1.0f) * static_cast<float>(columns_ - 1);
    const float fz = std::clamp(z / size.z, 0.0f, 1.0f) * static_cast<float>(rows_ - 1);
    const int c = std::min(static_cast<int>(fx), columns_ - 2);
    const int r = std::min(static_cast<int>(fz), rows_ - 2);
    const float tx = fx - static_cast<float>(c);
    const float tz = fz - static_cast<float>(r);
    // The two triangles of the cell, split along the diagonal the collider uses.
    const float h00 = GetHeight(r, c), h01 = GetHeight(r, c + 1);
    const float h10 = GetHeight(r + 1, c), h11 = GetHeight(r + 1, c + 1);
    float h;
    if (tx + tz <= 1.0f)
        h = h00 + (h01 - h00) * tx + (h10 - h00) * tz;
    else
        h = h11 + (h10 - h11) * (1.0f - tx) + (h01 - h11) * (1.0f - tz);
    return h * size.y;
}

bool TerrainData::SetAlphamaps(int width, int height, int layers, std::vector<float> weights) {
    if (width < 1 || height < 1 || layers < 1 ||
        weights.size() != static_cast<std::size_t>(width) * height * layers) {
        Log::Error("TerrainData alpha maps must hold width x height x layers weights");
        return false;
    }
    alphaWidth_ = width;
    alphaHeight_ = height;
    alphaLayers_ = layers;
    alpha_ = std::move(weights);
    return true;
}

SplatWeights TerrainData::GetAlphamaps(int x, int y, int width, int height) const {
    SplatWeights out;
    const int x0 = std::clamp(x, 0, alphaWidth_), y0 = std::clamp(y, 0, alphaHeight_);
    const int x1 = std::clamp(x + std::max(width, 0), 0, alphaWidth_);
    const int y1 = std::clamp(y + std::max(height, 0), 0, alphaHeight_);
    out.rows = y1 - y0;
    out.columns = x1 - x0;
    out.layers = alphaLayers_;
    out.values.reserve(static_cast<std::size_t>(out.rows) * out.columns * out.layers);
    for (int row = y0; row < y1; ++row)
        for (int column = x0; column < x1; ++column)
            for (int layer = 0; layer < alphaLayers_; ++layer)
                out.values.push_back(
                    alpha_[(static_cast<std::size_t>(row) * alphaWidth_ + column) * alphaLayers_ +
                           layer]);
    return out;
}

}  // namespace engine
