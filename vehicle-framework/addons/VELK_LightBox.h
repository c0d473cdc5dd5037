#pragma once

#include "vehicle-framework/core/VELK_GenericComponent.h"

// Tags an object as a light box; it has no state and does nothing.
class VELK_LightBox : public VELK_GenericComponent {};
