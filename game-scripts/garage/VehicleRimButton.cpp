#include "game-scripts/garage/VehicleRimButton.h"

#include <fmt/format.h>

#include "game-scripts/garage/VehicleManager.h"

void VehicleRimButton::Init(std::int32_t position) {
    index = position;
    button = GetComponent<engine::Button>();
    if (label) label->text = fmt::format("Rim {}", position + 1);
    if (button)
        clicked_ =
            button->clicked.Subscribe([this] { VehicleManager::Instance()->ChangeRim(index); });
}
