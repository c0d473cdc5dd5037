#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Light.h"
#include "vehicle-framework/core/VELK_Component.h"

// Flashes a red and a blue group of lights while the siren is on: red during even seconds, blue
// during odd ones, each lit one twentieth of a second in three; off, both fade out.
class VELK_PoliceLights : public VELK_Component {
public:
    enum class SirenMode { Off = 0, On = 1 };

    SirenMode sirenMode = SirenMode::Off;
    std::vector<engine::Ref<engine::Light>> redLights;
    std::vector<engine::Ref<engine::Light>> blueLights;

    void SetSiren(bool state);

    static void DeclareMethods(engine::MethodTable& table);
    void OnFrame() override;
    void RemapReferences(const engine::ReferenceMap& map) override;
};
