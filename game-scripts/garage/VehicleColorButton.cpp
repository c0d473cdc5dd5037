#include "game-scripts/garage/VehicleColorButton.h"

#include "game-scripts/Global.h"
#include "game-scripts/SaveManager.h"
#include "game-scripts/Vehicle.h"
#include "game-scripts/garage/CustomizePanel.h"
#include "game-scripts/garage/VehicleManager.h"

void VehicleColorButton::Init(std::int32_t position) {
    index = position;
    button = GetComponent<engine::Button>();
    const ::VehicleCustomization* customization = Global::Instance()->VehicleCustomization.get();
    if (colorImage && customization && position >= 0 &&
        static_cast<std::size_t>(position) < customization->colors.size())
        colorImage->color = customization->colors[static_cast<std::size_t>(position)];
    if (button) clicked_ = button->clicked.Subscribe([this] { OnClick(); });
}

void VehicleColorButton::OnClick() {
    VehicleManager::Instance()->ChangeVehicleColor(index);
    const std::int32_t colour = index;
    CustomizePanel::Instance()->ProceedPurchase(
        [colour] {
            SaveManager* save = SaveManager::Instance();
            // Nothing to paint, nothing to pay.
            const std::shared_ptr<SaveManager::VehicleInfo> selected = save->GetSelectedVehicle();
            if (!selected || !save->TakeMoney(kPrice)) return;
            selected->color = colour;
            save->Save();
            // The save also stored any tuning of the car on the stand.
            if (Vehicle* shown = VehicleManager::Instance()->Vehicle.Get()) shown->SyncLoadout();
        },
        kPrice,
        [colour] {
            const std::shared_ptr<SaveManager::VehicleInfo> selected =
                SaveManager::Instance()->GetSelectedVehicle();
            return selected && selected->color == colour;
        });
}
