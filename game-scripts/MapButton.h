#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game-scripts/MapsContainer.h"

// One map of the map list; a click opens the variants page with the map's variants.
class MapButton : public engine::Component {
public:
    engine::Ref<engine::Text> mapNameText;
    engine::Ref<engine::Image> mapImage;
    engine::Ref<engine::Button> button;

    void Init(const MapsContainer::Map& map);

    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    engine::Subscription clicked_;
};
