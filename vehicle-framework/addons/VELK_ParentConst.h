#pragma once

#include "engine/animation/ParentConstraint.h"
#include "engine/core/Ref.h"
#include "vehicle-framework/core/VELK_GenericComponent.h"

// Holds the parent constraint that makes a body part follow the body-tilt anchor.
class VELK_ParentConst : public VELK_GenericComponent {
public:
    engine::Ref<engine::ParentConstraint> parentConstraint;

    // The constraint on this object; one is added when it has none.
    engine::ParentConstraint* ParentConstraint();
    // Gives every child of this object back to its parent, keeping their world poses, and
    // destroys this object.
    void Restore();

    void RemapReferences(const engine::ReferenceMap& map) override;
};
