#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/store/JsonColor.h"
#include "engine/store/JsonRecord.h"
#include "vehicle-framework/customization/IVELK_LoadoutComponent.h"
#include "vehicle-framework/customization/VELK_CustomizationData.h"

// One vehicle's customization as it is stored: paint, add-on models, wheels, upgrade levels,
// decals, neon and the tuning record. Indexes use -1 for none; the paint (1, 1, 1, 0) means no
// paint was chosen.
class VELK_CustomizationLoadout : public IVELK_LoadoutComponent {
public:
    static constexpr engine::Color kNoPaint{1.0f, 1.0f, 1.0f, 0.0f};

    engine::Color paint = kNoPaint;
    int spoiler = -1;
    int siren = -1;
    int wheel = -1;
    int engineLevel = 0;
    int handlingLevel = 0;
    int brakeLevel = 0;
    int speedLevel = 0;
    int decalIndexFront = -1;
    int decalIndexBack = -1;
    int decalIndexLeft = -1;
    int decalIndexRight = -1;
    int neonIndex = -1;
    // Shared with the customization manager once it has initialized: the same record object.
    std::shared_ptr<VELK_CustomizationData> customizationData =
        std::make_shared<VELK_CustomizationData>();

    // Copies one manager's state by its type; anything else (or none) changes nothing.
    void UpdateLoadout(engine::Component* component) override;
};
ENGINE_JSON_RECORD(VELK_CustomizationLoadout, paint, spoiler, siren, wheel, engineLevel,
                   handlingLevel, brakeLevel, speedLevel, decalIndexFront, decalIndexBack,
                   decalIndexLeft, decalIndexRight, neonIndex, customizationData);
