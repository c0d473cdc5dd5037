#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// One rim: a click fits it to the vehicle on the stand, free and for the display only.
class VehicleRimButton : public engine::Component {
public:
    // Rim position.
    std::int32_t index = 0;
    engine::Ref<engine::Button> button;
    // Shows which rim the button fits; may be left unset.
    engine::Ref<engine::Text> label;

    void Init(std::int32_t position);

private:
    engine::Subscription clicked_;
};
