#include "vehicle-framework/core/VELK_InputActions.h"

std::shared_ptr<VELK_InputActions> VELK_InputActions::Instance() {
    return instance.Get();
}
