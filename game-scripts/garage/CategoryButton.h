#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"

// A garage tab button: its background and its icon take the colours of the selection state.
class CategoryButton : public engine::Component {
public:
    engine::Ref<engine::Image> categoryImage;
    engine::Ref<engine::Image> categorySprite;

    void Select(const engine::Color& imageColor, const engine::Color& spriteColor);

    void RemapReferences(const engine::ReferenceMap& map) override;
};
