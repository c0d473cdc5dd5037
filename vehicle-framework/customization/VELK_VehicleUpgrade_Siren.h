#pragma once

#include "vehicle-framework/core/VELK_Component.h"

// Marks a siren model the siren manager can show or hide.
class VELK_VehicleUpgrade_Siren : public VELK_Component {};
