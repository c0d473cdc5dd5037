#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

// The paint tab: one swatch per palette colour, built when it starts.
class VehicleColorPanel : public engine::Component {
public:
    // Carries a VehicleColorButton and a button.
    std::shared_ptr<engine::Template> colorButton;
    engine::Ref<engine::Transform> buttonsParent;

    void OnStart() override;
    void RemapReferences(const engine::ReferenceMap& map) override;
};
