#include "vehicle-framework/customization/VELK_ChangableWheels.h"

std::shared_ptr<VELK_ChangableWheels> VELK_ChangableWheels::Instance() {
    return instance.Get();
}
