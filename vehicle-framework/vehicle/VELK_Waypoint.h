#pragma once

#include "vehicle-framework/core/VELK_GenericComponent.h"

// A point of an AI circuit and the speed to drive through it at.
class VELK_Waypoint : public VELK_GenericComponent {
public:
    // km/h.
    float targetSpeed = 100.0f;
};
