#include "game-scripts/garage/CategoryButton.h"

#include "engine/core/ReferenceMap.h"

void CategoryButton::Select(const engine::Color& imageColor, const engine::Color& spriteColor) {
    if (categoryImage) categoryImage->color = imageColor;
    if (categorySprite) categorySprite->color = spriteColor;
}

void CategoryButton::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(categoryImage);
    map.Remap(categorySprite);
}
