#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game-scripts/MapsContainer.h"

// One variant of the chosen map; a click loads the variant's scene.
class MapVariantButton : public engine::Component {
public:
    engine::Ref<engine::Text> variantNameText;
    engine::Ref<engine::Image> variantImage;
    engine::Ref<engine::Button> button;

    void Init(const MapsContainer::MapVariant& variant);

    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    engine::Subscription clicked_;
};
