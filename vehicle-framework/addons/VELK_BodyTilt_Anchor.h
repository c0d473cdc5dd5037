#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "vehicle-framework/core/VELK_Component.h"
#include "vehicle-framework/core/VELK_GenericComponent.h"

// The object the body tilt turns; body parts follow it through parent constraints. The target
// lists name what CheckParentConsts sets up.
class VELK_BodyTilt_Anchor : public VELK_GenericComponent {
public:
    std::vector<engine::Ref<engine::Transform>> targetTransforms;
    std::vector<engine::Ref<VELK_Component>> targetComponents;

    // Each returns whether it changed the list.
    bool AddTarget(engine::Transform* target);
    bool AddComponentTarget(VELK_Component* target);
    bool RemoveTarget(engine::Transform* target);
    bool RemoveComponentTarget(VELK_Component* target);
    void ClearTargets();

    void RemapReferences(const engine::ReferenceMap& map) override;
};
