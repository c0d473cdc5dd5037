#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "vehicle-framework/core/VELK_GenericComponent.h"

class VELK_CarController;

// Hands a vehicle with a customizer that drives in to the customization demo, and offers itself
// again once that vehicle is 30 units away or gone.
class VELK_CustomizationTrigger : public VELK_GenericComponent {
public:
    engine::Ref<engine::SceneObject> trigger;
    engine::Ref<VELK_CarController> vehicle;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnFrame() override;

private:
    bool customizing_ = false;
};
