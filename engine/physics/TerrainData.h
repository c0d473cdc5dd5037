#pragma once

#include <vector>

#include "engine/math/Types.h"

namespace engine {

// The weights of the splat layers over a block of the alpha map, indexed [row][column][layer].
struct SplatWeights {
    int rows = 0;
    int columns = 0;
    int layers = 0;
    std::vector<float> values;

    float At(int row, int column, int layer) const {
        return values[(static_cast<std::size_t>(row) * columns + column) * layers + layer];
    }
};

// A terrain's shape and surface, shared between terrains through std::shared_ptr. Heights are a
// grid of rows (along z) by columns (along x) of values in [0, 1] times size.y, spread over
// size.x by size.z from the terrain's position.
class TerrainData {
public:
    Vector3 size{1000.0f, 600.0f, 1000.0f};

    int heightmapRows() const { return rows_; }
    int heightmapColumns() const { return columns_; }
    // Values are clamped to [0, 1]; a grid that is not rows × columns (at least 2 × 2) is refused
    // with an error logged.
    bool SetHeights(int rows, int columns, std::vector<float> heights);
    // Normalised height of a grid point; 0 outside the grid.
    float GetHeight(int row, int column) const;
    // Metres above the terrain's position at a local (x, z), between the grid points.
    float GetInterpolatedHeight(float x, float z) const;

    int alphamapWidth() const { return alphaWidth_; }
    int alphamapHeight() const { return alphaHeight_; }
    int alphamapLayers() const { return alphaLayers_; }
    // Weights indexed [row][column][layer] over height rows by width columns; a size that does not
    // fit is refused with an error logged.
    bool SetAlphamaps(int width, int height, int layers, std::vector<float> weights);
    // The block starting at column x, row y; clipped to the map.
    SplatWeights GetAlphamaps(int x, int y, int width, int height) const;

private:
    int rows_ = 0;
    int columns_ = 0;
    std::vector<float> heights_;
    int alphaWidth_ = 0;
    int alphaHeight_ = 0;
    int alphaLayers_ = 0;
    std::vector<float> alpha_;
};

}  // namespace engine
