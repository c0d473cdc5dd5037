#include "game-scripts/MapsVarianPanel.h"

#include <vector>

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "game-scripts/MapVariantButton.h"

void MapsVarianPanel::SpawnVariants(const MapsContainer::Map& map) {
    if (!contentParent || !mapButtonPrefab) {
        engine::LogError(*this,
                         "MapsVarianPanel has no content parent or no variant button template.");
        return;
    }
    const std::vector<engine::Transform*> old = contentParent->Children();
    for (auto it = old.rbegin(); it != old.rend(); ++it) engine::Destroy(&(*it)->object());
    for (const MapsContainer::MapVariant& variant : map.Variants) {
        engine::SceneObject* copy = engine::Instantiate(*mapButtonPrefab, contentParent.Get());
        if (MapVariantButton* button = copy ? copy->GetComponent<MapVariantButton>() : nullptr)
            button->Init(variant);
    }
}

void MapsVarianPanel::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(contentParent);
}
