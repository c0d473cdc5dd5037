#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "vehicle-framework/customization/VELK_UpgradeComponent.h"

class VELK_VehicleUpgrade_Paint;

// Paints the body in one colour through its painters, keeps the spoilers in the body colour and
// remembers the authored colours for Restore.
class VELK_VehicleUpgrade_PaintManager : public VELK_UpgradeComponent {
public:
    std::vector<engine::Ref<VELK_VehicleUpgrade_Paint>> paints;
    engine::Color color = engine::Color::White();
    // The painters' authored colours, one per painter with a material, in painter order.
    std::vector<engine::Color> defaultColors;

    void Initialize();
    using VELK_UpgradeComponent::Initialize;
    void Paint(const engine::Color& newColor);
    void PaintWithoutSave(const engine::Color& newColor);
    void Restore();
    // Authoring: every painter under the manager.
    void GetAllPainters();
    // Authoring reset: the painters below; without any, a first painter on a child "Paint_1".
    void Reset();

    void RemapReferences(const engine::ReferenceMap& map) override;
};
