#pragma once

#include "vehicle-framework/core/VELK_GenericComponent.h"

// A loose scene prop: on the props' layer, asleep until hit, and never touched by wheel
// colliders (the wheels cast their own rays; a prop must not lift a car off them).
class VELK_Prop : public VELK_GenericComponent {
public:
    void OnCreate() override;
    void OnEnable() override;
    // The authoring tool's reset.
    void Reset();

private:
    void SetLayer();
    void IgnoreWheelColliders();
};
