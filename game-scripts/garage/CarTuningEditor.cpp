#include "game-scripts/garage/CarTuningEditor.h"

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "game-scripts/Vehicle.h"
#include "game-scripts/garage/VehicleManager.h"

namespace {

using Field = float SaveManager::VehicleInfo::*;

}  // namespace

SaveManager::VehicleInfo* CarTuningEditor::Record() {
    const Vehicle* shown = VehicleManager::Instance()->Vehicle.Get();
    car = shown ? shown->VehicleInfo : nullptr;
    return car.get();
}

void CarTuningEditor::OnStart() {
    const std::array<std::pair<engine::Slider*, Field>, 5> sliders{{
        {powerSlider.Get(), &SaveManager::VehicleInfo::Power},
        {steerSlider.Get(), &SaveManager::VehicleInfo::Steering},
        {gripSlider.Get(), &SaveManager::VehicleInfo::Grip},
        {massSlider.Get(), &SaveManager::VehicleInfo::Mass},
        {suspensionSlider.Get(), &SaveManager::VehicleInfo::Suspension},
    }};
    for (std::size_t i = 0; i < sliders.size(); ++i) {
        engine::Slider* slider = sliders[i].first;
        const Field field = sliders[i].second;
        if (!slider) continue;
        changed_[i] = slider->valueChanged.Subscribe([this, field](float value) {
            if (SaveManager::VehicleInfo* record = Record()) record->*field = value;
        });
    }

    const SaveManager::VehicleInfo* record = Record();
    if (!record) {
        engine::LogError(*this, "CarTuningEditor found no vehicle on the stand to tune.");
        return;
    }
    // A value outside a slider's range comes back limited, and the record takes the limit.
    const SaveManager::VehicleInfo start = *record;
    for (const auto& [slider, field] : sliders)
        if (slider) slider->SetValue(start.*field);
}
