#include "game-scripts/MapVariantButton.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/Runtime.h"

void MapVariantButton::Init(const MapsContainer::MapVariant& variant) {
    if (variantNameText) variantNameText->text = variant.Name;
    if (variantImage) variantImage->sprite = variant.Sprite;
    if (!button) return;
    const int scene = variant.Scene;
    clicked_ = button->clicked.Subscribe([scene] { engine::Runtime::Get().LoadScene(scene); });
}

void MapVariantButton::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(variantNameText);
    map.Remap(variantImage);
    map.Remap(button);
}
