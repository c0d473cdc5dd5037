#pragma once

#include <array>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"

// The suspension tab: camber, travel and wheel offset per axle, applied live to the vehicle on
// the stand and sold as one setting.
class SuspensionPanel : public engine::Component {
public:
    static constexpr float kPrice = 100.0f;

    engine::Ref<engine::Slider> frontCampberSlider;
    engine::Ref<engine::Slider> rearCampberSlider;
    engine::Ref<engine::Slider> frontHeightSlider;
    engine::Ref<engine::Slider> rearHeightSlider;
    engine::Ref<engine::Slider> frontOffset;
    engine::Ref<engine::Slider> rearOffset;

    // Whether the selected owned record holds exactly what the sliders show.
    bool SettingOwned() const;

    void OnStart() override;

private:
    void PrepareBuyButton();

    std::array<engine::Subscription, 6> changed_;
};
