#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

// The map list: one MapButton per map of Global's maps, built when it starts.
class MapsPanel : public engine::Component {
public:
    // Carries a MapButton.
    std::shared_ptr<engine::Template> mapPrefab;
    engine::Ref<engine::Transform> contentParent;

    void SpawnMaps();

    void OnStart() override;
    void RemapReferences(const engine::ReferenceMap& map) override;
};
