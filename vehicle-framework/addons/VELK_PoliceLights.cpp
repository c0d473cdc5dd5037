#include "vehicle-framework/addons/VELK_PoliceLights.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ReferenceMap.h"
#include "engine/core/Time.h"

namespace {

void MoveTowards(std::vector<engine::Ref<engine::Light>>& lights, float target, float factor) {
    for (const engine::Ref<engine::Light>& ref : lights) {
        engine::Light* light = ref.Get();
        if (!light) continue;
        light->intensity += (target - light->intensity) * factor;
    }
}

}  // namespace

void VELK_PoliceLights::SetSiren(bool state) {
    sirenMode = state ? SirenMode::On : SirenMode::Off;
}

void VELK_PoliceLights::DeclareMethods(engine::MethodTable& table) {
    table.Add("SetSiren", &VELK_PoliceLights::SetSiren);
}

void VELK_PoliceLights::OnFrame() {
    const float factor = std::min(engine::Time::DeltaTime() * 50.0f, 1.0f);
    switch (sirenMode) {
        case SirenMode::Off:
            MoveTowards(redLights, 0.0f, factor);
            MoveTowards(blueLights, 0.0f, factor);
            break;
        case SirenMode::On: {
            const float time = engine::Time::TimeSinceStart();
            const long long s = static_cast<long long>(std::trunc(time));
            const long long k = static_cast<long long>(std::trunc(time * 20.0f));
            const bool tick = k % 3 == 0;
            if (s % 2 == 0 && tick) {
                MoveTowards(redLights, 1.0f, factor);
            } else {
                MoveTowards(redLights, 0.0f, factor);
                MoveTowards(blueLights, tick ? 1.0f : 0.0f, factor);
            }
            break;
        }
    }
}

void VELK_PoliceLights::RemapReferences(const engine::ReferenceMap& map) {
    VELK_Component::RemapReferences(map);
    for (engine::Ref<engine::Light>& light : redLights) map.Remap(light);
    for (engine::Ref<engine::Light>& light : blueLights) map.Remap(light);
}
