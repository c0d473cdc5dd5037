#include "game-scripts/garage/SuspensionPanel.h"

#include "game-scripts/SaveManager.h"
#include "game-scripts/Vehicle.h"
#include "game-scripts/garage/CustomizePanel.h"
#include "game-scripts/garage/VehicleManager.h"

namespace {

using Setter = void (Vehicle::*)(float);

float ValueOf(const engine::Ref<engine::Slider>& slider) {
    return slider ? slider->Value() : 0.0f;
}

// Value before range, and before any handler is attached, so preparing runs no purchase.
void Prepare(engine::Slider* slider, float maximum) {
    if (!slider) return;
    slider->SetValue(0.0f);
    slider->SetMaxValue(maximum);
}

}  // namespace

void SuspensionPanel::OnStart() {
    Prepare(frontCampberSlider.Get(), 20.0f);
    Prepare(rearCampberSlider.Get(), 20.0f);
    for (engine::Slider* height : {frontHeightSlider.Get(), rearHeightSlider.Get()}) {
        Prepare(height, 0.5f);
        if (height) height->SetMinValue(0.02f);
    }
    Prepare(frontOffset.Get(), 0.2f);
    Prepare(rearOffset.Get(), 0.2f);

    const std::array<std::pair<engine::Slider*, Setter>, 6> handlers{{
        {frontCampberSlider.Get(), &Vehicle::SetWheelFrontTilt},
        {rearCampberSlider.Get(), &Vehicle::SetWheelBackTilt},
        {frontHeightSlider.Get(), &Vehicle::SetFrontSuspensionHeight},
        {rearHeightSlider.Get(), &Vehicle::SetRearSuspensionHeight},
        {frontOffset.Get(), &Vehicle::SetFrontSuspensionOffset},
        {rearOffset.Get(), &Vehicle::SetRearSuspensionOffset},
    }};
    for (std::size_t i = 0; i < handlers.size(); ++i) {
        engine::Slider* slider = handlers[i].first;
        const Setter setter = handlers[i].second;
        if (!slider) continue;
        changed_[i] = slider->valueChanged.Subscribe([this, setter](float value) {
            if (Vehicle* shown = VehicleManager::Instance()->Vehicle.Get()) (shown->*setter)(value);
            PrepareBuyButton();
        });
    }
}

bool SuspensionPanel::SettingOwned() const {
    const std::shared_ptr<SaveManager::VehicleInfo> selected =
        SaveManager::Instance()->GetSelectedVehicle();
    if (!selected || !selected->SuspensionData) return false;
    const SaveManager::SuspensionData& data = *selected->SuspensionData;
    // The record keeps offsets in the wheel's sign, the opposite of the sliders'.
    return data.rearOffset == -ValueOf(rearOffset) && data.frontOffset == -ValueOf(frontOffset) &&
           data.rearCampber == ValueOf(rearCampberSlider) &&
           data.frontCampber == ValueOf(frontCampberSlider) &&
           data.rearHeight == ValueOf(rearHeightSlider) &&
           data.frontHeight == ValueOf(frontHeightSlider);
}

void SuspensionPanel::PrepareBuyButton() {
    CustomizePanel::Instance()->ProceedPurchase(
        [] {
            Vehicle* shown = VehicleManager::Instance()->Vehicle.Get();
            SaveManager* save = SaveManager::Instance();
            // Nothing to copy the setting from, nothing to pay.
            if (!shown || !shown->VehicleInfo || !save->TakeMoney(kPrice)) return;
            shown->SaveSuspensionData();
            save->Save();
            shown->SyncLoadout();
        },
        kPrice, [this] { return SettingOwned(); });
}
