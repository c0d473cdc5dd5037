#pragma once

#include "vehicle-framework/core/VELK_Component.h"

// The vehicle's holder of optional add-ons; a vehicle reaches it through the controller's
// OtherAddonsManager.
class VELK_OtherAddons : public VELK_Component {};
