#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

// The rims tab: one rim button per rim model, built when it starts.
class VehicleRimsPanel : public engine::Component {
public:
    // Carries a VehicleRimButton and a button.
    std::shared_ptr<engine::Template> rimButton;
    engine::Ref<engine::Transform> buttonsParent;

    void OnStart() override;
    void RemapReferences(const engine::ReferenceMap& map) override;
};
