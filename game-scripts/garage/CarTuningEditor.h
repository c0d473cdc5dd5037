#pragma once

#include <array>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "game-scripts/SaveManager.h"

// The tuning tab: five values written into the record of the vehicle on the stand. They act when
// the vehicle is next spawned and reach the store with the scene's next save.
class CarTuningEditor : public engine::Component {
public:
    engine::Ref<engine::Slider> powerSlider;
    engine::Ref<engine::Slider> steerSlider;
    engine::Ref<engine::Slider> gripSlider;
    engine::Ref<engine::Slider> massSlider;
    engine::Ref<engine::Slider> suspensionSlider;
    // The record being edited: the one on the stand at the latest change.
    std::shared_ptr<SaveManager::VehicleInfo> car;

    void OnStart() override;

private:
    // The stand's record, read afresh: the stand may show another record than at the start.
    SaveManager::VehicleInfo* Record();

    std::array<engine::Subscription, 5> changed_;
};
