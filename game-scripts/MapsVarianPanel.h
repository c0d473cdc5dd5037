#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game-scripts/MapsContainer.h"
#include "game-scripts/UIPage.h"

// The variants page: rebuilt with one MapVariantButton per variant on every map click.
class MapsVarianPanel : public UIPage {
public:
    // Carries a MapVariantButton.
    std::shared_ptr<engine::Template> mapButtonPrefab;
    engine::Ref<engine::Transform> contentParent;

    void SpawnVariants(const MapsContainer::Map& map);

    void RemapReferences(const engine::ReferenceMap& map) override;
};
