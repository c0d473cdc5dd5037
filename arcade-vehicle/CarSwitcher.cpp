#include "arcade-vehicle/CarSwitcher.h"

#include <fmt/format.h>

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/SceneObject.h"

namespace Tevrin {

void CarSwitcher::DeclareMethods(engine::MethodTable& table) {
    table.Add("SwitchToCar", &CarSwitcher::SwitchToCar);
}

void CarSwitcher::OnStart() {
    for (std::size_t i = 1; i < cars.size(); ++i)
        if (engine::SceneObject* car = cars[i].Get()) car->SetActive(false);
}

void CarSwitcher::SwitchToCar(int newIndex) {
    const int count = static_cast<int>(cars.size());
    // Checked first: switching off the current car and then failing would leave none shown.
    if (newIndex < 0 || newIndex >= count) {
        engine::LogError(*this, fmt::format("{}: car index {} is out of range (0 to {}).",
                                            ToString(), newIndex, count - 1));
        return;
    }
    if (currentCarIndex >= 0 && currentCarIndex < count)
        if (engine::SceneObject* current = cars[static_cast<std::size_t>(currentCarIndex)].Get())
            current->SetActive(false);
    if (engine::SceneObject* next = cars[static_cast<std::size_t>(newIndex)].Get())
        next->SetActive(true);
    currentCarIndex = newIndex;
}

void CarSwitcher::RemapReferences(const engine::ReferenceMap& map) {
    for (auto& car : cars) map.Remap(car);
}

}  // namespace Tevrin
