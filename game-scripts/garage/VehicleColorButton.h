#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

// One paint swatch: a click previews its colour on the vehicle on the stand and offers it for
// sale.
class VehicleColorButton : public engine::Component {
public:
    static constexpr float kPrice = 500.0f;

    engine::Ref<engine::Image> colorImage;
    // Palette position.
    std::int32_t index = 0;
    engine::Ref<engine::Button> button;

    void Init(std::int32_t position);
    void OnClick();

private:
    engine::Subscription clicked_;
};
