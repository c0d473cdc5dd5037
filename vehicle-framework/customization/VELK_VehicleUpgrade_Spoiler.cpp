#include "vehicle-framework/customization/VELK_VehicleUpgrade_Spoiler.h"

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/SceneObject.h"

void VELK_VehicleUpgrade_Spoiler::UpdatePaint(const engine::Color& color) {
    if (index == -1) return;
    if (!bodyRenderer) {
        engine::LogError(*this, "Body renderer of this spoiler is not selected!");
        return;
    }
    if (index < 0 || static_cast<std::size_t>(index) >= bodyRenderer->sharedMaterials().size())
        return;
    bodyRenderer->materials()[static_cast<std::size_t>(index)]->SetColor(id, color);
}

void VELK_VehicleUpgrade_Spoiler::Reset() {
    bodyRenderer = GetComponentInChildren<engine::MeshRenderer>(true);
}

void VELK_VehicleUpgrade_Spoiler::RemapReferences(const engine::ReferenceMap& map) {
    VELK_Component::RemapReferences(map);
    map.Remap(bodyRenderer);
}
