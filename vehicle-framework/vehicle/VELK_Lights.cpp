#include "vehicle-framework/vehicle/VELK_Lights.h"

#include <algorithm>
#include <initializer_list>

#include "engine/core/ReferenceMap.h"
#include "engine/core/Time.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Light.h"

namespace {

using Type = VELK_Light::LightType;

std::vector<VELK_Light*> OfTypes(const std::vector<engine::Ref<VELK_Light>>& lights,
                                 std::initializer_list<Type> types) {
    std::vector<VELK_Light*> found;
    for (const engine::Ref<VELK_Light>& listed : lights) {
        VELK_Light* light = listed.Get();
        if (light && std::find(types.begin(), types.end(), light->lightType) != types.end())
            found.push_back(light);
    }
    return found;
}

}  // namespace

void VELK_Lights::RegisterLight(VELK_Light* light) {
    if (!light) return;
    const bool listed =
        std::any_of(lights.begin(), lights.end(),
                    [light](const engine::Ref<VELK_Light>& l) { return l == light; });
    if (!listed) lights.emplace_back(light);
    if (light->lightType == Type::Headlight_HighBeam) highBeamLightFound = true;
    if (light->lightType == Type::Taillight) tailLightFound = true;
}

std::vector<VELK_Light*> VELK_Lights::Headlights() const {
    return OfTypes(lights, {Type::Headlight_LowBeam, Type::Headlight_HighBeam});
}

std::vector<VELK_Light*> VELK_Lights::Brakelights() const {
    return OfTypes(lights, {Type::Brakelight, Type::Taillight});
}

std::vector<VELK_Light*> VELK_Lights::Reverselights() const {
    return OfTypes(lights, {Type::Reverselight});
}

std::vector<VELK_Light*> VELK_Lights::Indicatorlights() const {
    return OfTypes(lights, {Type::IndicatorLeftLight, Type::IndicatorRightLight});
}

void VELK_Lights::Reload() {
    indicatorTimer = 0.0f;
}

void VELK_Lights::OnFrame() {
    // One destroyed entry per position and frame is enough: lamps leave the list within frames.
    for (std::size_t i = 0; i < lights.size(); ++i) {
        if (!lights[i]) lights.erase(lights.begin() + static_cast<std::ptrdiff_t>(i));
    }

    if (VELK_CarController* car = CarController()) {
        brakeLights = car->brakeInput_V >= 0.1f;
        reverseLights = car->reversingNow;
    }

    if (indicatorsLeft || indicatorsRight || indicatorsAll) {
        indicatorTimer += engine::Time::DeltaTime();
        if (indicatorTimer >= 1.0f) indicatorTimer = 0.0f;
    } else {
        indicatorTimer = 0.0f;
    }
}

void VELK_Lights::RegisterPart(VELK_CarController& carController) {
    carController._lights = this;
}

void VELK_Lights::ResetPart() {
    Reload();
}

void VELK_Lights::RemapReferences(const engine::ReferenceMap& map) {
    VELK_Component::RemapReferences(map);
    for (engine::Ref<VELK_Light>& light : lights) map.Remap(light);
}
