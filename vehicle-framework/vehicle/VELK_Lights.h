#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "vehicle-framework/core/VELK_Component.h"

class VELK_Light;

// A vehicle's light switches and its list of light parts. The input part toggles the beams and
// indicators; the brake and reverse switches follow the controller every frame; the indicator
// blink phase is shared by every indicator of the vehicle.
class VELK_Lights : public VELK_Component {
public:
    std::vector<engine::Ref<VELK_Light>> lights;
    bool lowBeamHeadlights = false;
    bool highBeamHeadlights = false;
    bool brakeLights = false;
    bool reverseLights = false;
    bool indicatorsLeft = false;
    bool indicatorsRight = false;
    bool indicatorsAll = false;
    // Blink phase in seconds, 0..1: indicators are lit during its first half.
    float indicatorTimer = 0.0f;
    bool tailLightFound = false;
    bool highBeamLightFound = false;
    bool highBeamWithLowBeamOnly = false;

    // Adds a light once; notes whether the vehicle has high beams and tail lights.
    void RegisterLight(VELK_Light* light);

    // Each read filters the list anew, in list order.
    std::vector<VELK_Light*> Headlights() const;
    std::vector<VELK_Light*> Brakelights() const;
    std::vector<VELK_Light*> Reverselights() const;
    std::vector<VELK_Light*> Indicatorlights() const;

    void Reload();

    void RegisterPart(VELK_CarController& carController) override;
    void ResetPart() override;
    void OnFrame() override;
    void RemapReferences(const engine::ReferenceMap& map) override;
};
