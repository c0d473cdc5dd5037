#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "vehicle-framework/core/VELK_Component.h"

class VELK_TruckTrailer;

// The hitch: a small trigger on the towing vehicle and another on the trailer. When the
// vehicle's touches the trailer's, the trailer hitches to that vehicle. On the trailer it has no
// controller above it, and needs none.
class VELK_TrailerAttacher : public VELK_Component {
public:
    engine::Ref<VELK_TruckTrailer> _trailer;
    // The last trailer this attacher hitched; a touch writes it, an unhitch leaves it.
    engine::Ref<VELK_TruckTrailer> attachedTrailer;
    engine::Ref<engine::BoxCollider> trigger;

    // The trailer among this attacher's parents, inactive ones included.
    VELK_TruckTrailer* Trailer();

    bool MayLiveWithoutController() const override { return true; }
    // Authoring reset: a small box trigger behind the towing vehicle, on the layer casts pass
    // through.
    void Reset();

    void RegisterPart(VELK_CarController& carController) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void RemapReferences(const engine::ReferenceMap& map) override;
};
