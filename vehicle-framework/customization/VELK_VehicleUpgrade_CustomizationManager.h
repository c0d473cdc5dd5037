#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "vehicle-framework/customization/VELK_CustomizationData.h"
#include "vehicle-framework/customization/VELK_UpgradeComponent.h"

class VELK_Axle;

namespace engine {
class ParticleSystem;
}

// Tunes the suspension and wheel geometry of the front and rear axle and recolours the head
// lights and the wheel smoke. Its record is the loadout's own customizationData once it has
// initialized; the vehicle's own values are captured once, for Restore.
class VELK_VehicleUpgrade_CustomizationManager : public VELK_UpgradeComponent {
public:
    // Per wheel, its smoke systems (one per ground material).
    using SmokeLists = std::vector<std::vector<engine::Ref<engine::ParticleSystem>>>;

    std::shared_ptr<VELK_CustomizationData> customizationData =
        std::make_shared<VELK_CustomizationData>();
    std::shared_ptr<VELK_CustomizationData> customizationDataDefault =
        std::make_shared<VELK_CustomizationData>();

    // Saving setters: each writes the vehicle and the record, then refreshes and saves. Nothing
    // at all happens without the axle.
    void SetFrontCambers(float camber);
    void SetRearCambers(float camber);
    void SetFrontSuspensionsSpringForce(float spring);
    void SetRearSuspensionsSpringForce(float spring);
    // 0.01 or less becomes 0.05.
    void SetFrontSuspensionsDistances(float distance);
    void SetRearSuspensionsDistances(float distance);
    void SetFrontSuspensionsSpringDamper(float damper);
    void SetRearSuspensionsSpringDamper(float damper);
    // Clamped to 0..1; the colliders' target position is 1 - value.
    void SetFrontSuspensionsTargetPos(float target);
    void SetRearSuspensionsTargetPos(float target);
    void SetAllSuspensionsTargetPos(float target);
    void SetHeadlightsColor(const engine::Color& color);
    void SetSmokeColor(const engine::Color& color);
    // Asks the damage part for a repair.
    void Repair();

    // Applies the loadout's record at the end of the current frame.
    void Initialize();
    using VELK_UpgradeComponent::Initialize;
    // The captured vehicle values back on the vehicle and in the loadout.
    void Restore();

    // The vehicle's values into the record; fields whose source is missing keep their values.
    void Capture(VELK_CustomizationData& data);
    // The start colour of each wheel's first smoke system, the last wheel's winning; a wheel
    // with no systems, or a missing first one, is passed over. False when none gave a colour.
    static bool CaptureSmokeColor(const SmokeLists& lists, engine::Color& color);
    static void PaintSmoke(const SmokeLists& lists, const engine::Color& color);

    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    engine::Routine InitializeAtEndOfFrame();
    void Apply(const VELK_CustomizationData& data);
    // The particles part's ground effects per wheel; none without that part or before it made
    // them.
    std::optional<SmokeLists> WheelSmoke();

    void SetCambers(VELK_Axle* axle, float camber, float VELK_CustomizationData::*field);
    void SetSpringForce(VELK_Axle* axle, float spring, float VELK_CustomizationData::*field);
    void SetDistances(VELK_Axle* axle, float distance, float VELK_CustomizationData::*field);
    void SetDamper(VELK_Axle* axle, float damper, float VELK_CustomizationData::*field);
    void SetTargetPos(VELK_Axle* axle, float target, float VELK_CustomizationData::*field);
    VELK_Axle* Front();
    VELK_Axle* Rear();
};
