#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/MeshRenderer.h"
#include "vehicle-framework/core/VELK_Component.h"

// One spoiler model the spoiler manager can show; its body takes the paint in one slot.
class VELK_VehicleUpgrade_Spoiler : public VELK_Component {
public:
    engine::Ref<engine::MeshRenderer> bodyRenderer;
    // The material slot of bodyRenderer that takes the paint; -1 never painted.
    int index = -1;
    std::string id = "_BaseColor";

    void UpdatePaint(const engine::Color& color);
    // Authoring: the first mesh renderer under the spoiler.
    void Reset();

    void RemapReferences(const engine::ReferenceMap& map) override;
};
