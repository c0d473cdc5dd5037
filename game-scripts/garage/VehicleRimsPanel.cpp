#include "game-scripts/garage/VehicleRimsPanel.h"

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "game-scripts/Global.h"
#include "game-scripts/garage/VehicleRimButton.h"

void VehicleRimsPanel::OnStart() {
    const ::VehicleCustomization* customization = Global::Instance()->VehicleCustomization.get();
    if (!customization || !rimButton) {
        engine::LogError(*this, "VehicleRimsPanel has no rims or no rim button template.");
        return;
    }
    for (std::size_t i = 0; i < customization->rims.size(); ++i) {
        engine::SceneObject* copy = engine::Instantiate(*rimButton, buttonsParent.Get());
        if (auto* button = copy ? copy->GetComponent<VehicleRimButton>() : nullptr)
            button->Init(static_cast<std::int32_t>(i));
    }
}

void VehicleRimsPanel::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(buttonsParent);
}
