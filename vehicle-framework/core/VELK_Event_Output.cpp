#include "vehicle-framework/core/VELK_Event_Output.h"

#include <any>

void VELK_Event_Output::Invoke(const VELK_Output& output) const {
    engine::Binding::Invoke(std::any(output));
}
