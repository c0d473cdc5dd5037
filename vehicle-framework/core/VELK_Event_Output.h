#pragma once

#include "engine/core/Binding.h"
#include "vehicle-framework/core/VELK_Output.h"

// A drivetrain stage's output, bound in the vehicle's data to the receiving method of the next
// stage (declared by name, taking a VELK_Output). Count() is the number of bound listeners.
class VELK_Event_Output : public engine::Binding {
public:
    // Calls every bound listener, in binding order, with the record.
    void Invoke(const VELK_Output& output) const;
};
