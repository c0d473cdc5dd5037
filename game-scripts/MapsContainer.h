#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"

// The maps the menu offers and their variants, read only at run time.
class MapsContainer {
public:
    struct MapVariant {
        std::string Name;
        // The scene that choosing the variant loads.
        int Scene = 0;
        // Authored; nothing charges it.
        float Price = 0.0f;
        std::shared_ptr<engine::Sprite> Sprite;
    };

    struct Map {
        std::string Name;
        std::shared_ptr<engine::Sprite> Sprite;
        std::vector<MapVariant> Variants;
    };

    std::vector<Map> Maps;
};
