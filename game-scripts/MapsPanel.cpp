#include "game-scripts/MapsPanel.h"

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "game-scripts/Global.h"
#include "game-scripts/MapButton.h"

void MapsPanel::OnStart() {
    SpawnMaps();
}

void MapsPanel::SpawnMaps() {
    const Global* global = Global::Instance();
    const MapsContainer* maps = global->MapsContainer.get();
    if (!maps || !mapPrefab) {
        engine::LogError(*this, "MapsPanel has no maps or no map button template.");
        return;
    }
    for (const MapsContainer::Map& map : maps->Maps) {
        engine::SceneObject* copy = engine::Instantiate(*mapPrefab, contentParent.Get());
        if (MapButton* button = copy ? copy->GetComponent<MapButton>() : nullptr) button->Init(map);
    }
}

void MapsPanel::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(contentParent);
}
