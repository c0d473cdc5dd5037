#include "game-scripts/MapButton.h"

#include "engine/core/ReferenceMap.h"
#include "game-scripts/MapsVarianPanel.h"
#include "game-scripts/UIManager.h"

void MapButton::Init(const MapsContainer::Map& map) {
    if (mapNameText) mapNameText->text = map.Name;
    if (mapImage) mapImage->sprite = map.Sprite;
    if (!button) return;
    clicked_ = button->clicked.Subscribe([map] {
        UIManager* manager = UIManager::Instance();
        MapsVarianPanel* variants = manager->MapVariantsPanel.Get();
        if (!variants) return;
        manager->ShowPage(variants);
        variants->SpawnVariants(map);
    });
}

void MapButton::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(mapNameText);
    map.Remap(mapImage);
    map.Remap(button);
}
