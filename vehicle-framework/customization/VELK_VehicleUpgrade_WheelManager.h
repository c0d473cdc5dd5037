#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "vehicle-framework/customization/VELK_UpgradeComponent.h"

class VELK_WheelCollider;

namespace engine {
class SceneObject;
}

// Swaps the visible wheel models for one of the changeable wheels and fits the colliders'
// radius to it; a hidden copy of the vehicle's own wheel brings it back on Restore.
class VELK_VehicleUpgrade_WheelManager : public VELK_UpgradeComponent {
public:
    // The chosen entry of the changeable wheels; -1 the vehicle's own.
    int wheelIndex = -1;
    engine::Ref<engine::SceneObject> defaultWheelObj;

    // Made on first need from the first active wheel part's model, hidden under the manager;
    // none when no wheel part has a model.
    engine::SceneObject* DefaultWheelObj();
    void Initialize();
    using VELK_UpgradeComponent::Initialize;
    void UpdateWheel(int index);
    void UpdateWheelWithoutSave(int index);
    // A copy of the wheel under every wheel part's model, mirrored on the right; the model's
    // other children are hidden and the copy made before is destroyed.
    void ChangeWheels(const engine::Template* wheel, bool applyRadius);
    void ChangeWheels(engine::SceneObject* wheel, bool applyRadius);
    void Restore();

    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    // The asset's template for an index; none with the error when it has no such entry.
    const engine::Template* Entry(int index);
    bool ChooseWheel(int index);
    template <class MakeCopy>
    void Fit(MakeCopy&& makeCopy, bool applyRadius);

    // The copy each wheel part shows now, so the next change can destroy it.
    struct Fitted {
        engine::Ref<VELK_WheelCollider> wheel;
        engine::Ref<engine::SceneObject> copy;
    };
    std::vector<Fitted> fitted_;
};
