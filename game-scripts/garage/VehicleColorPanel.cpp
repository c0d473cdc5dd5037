#include "game-scripts/garage/VehicleColorPanel.h"

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "game-scripts/Global.h"
#include "game-scripts/garage/VehicleColorButton.h"

void VehicleColorPanel::OnStart() {
    const ::VehicleCustomization* customization = Global::Instance()->VehicleCustomization.get();
    if (!customization || !colorButton) {
        engine::LogError(*this, "VehicleColorPanel has no palette or no swatch template.");
        return;
    }
    for (std::size_t i = 0; i < customization->colors.size(); ++i) {
        engine::SceneObject* swatch = engine::Instantiate(*colorButton, buttonsParent.Get());
        if (auto* button = swatch ? swatch->GetComponent<VehicleColorButton>() : nullptr)
            button->Init(static_cast<std::int32_t>(i));
    }
}

void VehicleColorPanel::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(buttonsParent);
}
