#include "vehicle-framework/vehicle/VELK_Light.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/MethodTable.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Conventions.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"
#include "vehicle-framework/vehicle/VELK_Lights.h"

namespace {

engine::Color Scaled(const engine::Color& color, float factor) {
    return {color.r * factor, color.g * factor, color.b * factor, color.a * factor};
}

}  // namespace

engine::Light* VELK_Light::LightSource() {
    if (!lightSource_) lightSource_ = GetComponent<engine::Light>();
    return lightSource_.Get();
}

float VELK_Light::TargetIntensity(const VELK_Lights& l) const {
    const float lit = intensity;
    const bool blinkOn = l.indicatorTimer < 0.5f;
    switch (lightType) {
        case LightType::Headlight_LowBeam:
        case LightType::Taillight:
            return l.lowBeamHeadlights ? lit : 0.0f;
        case LightType::Headlight_HighBeam:
            return l.highBeamHeadlights && (!l.highBeamWithLowBeamOnly || l.lowBeamHeadlights)
                       ? lit
                       : 0.0f;
        case LightType::Brakelight: {
            // Without tail lamps the brake lamps glow dimly with the low beams; 0.3 is an
            // intensity of its own, not a share of the full one.
            const float base = !l.tailLightFound && l.lowBeamHeadlights ? 0.3f : 0.0f;
            return l.brakeLights ? engine::Clamp(base + lit, 0.0f, lit) : base;
        }
        case LightType::Reverselight:
            return l.reverseLights ? lit : 0.0f;
        case LightType::IndicatorLeftLight:
            return (l.indicatorsLeft || l.indicatorsAll) && blinkOn ? lit : 0.0f;
        case LightType::IndicatorRightLight:
            return (l.indicatorsRight || l.indicatorsAll) && blinkOn ? lit : 0.0f;
    }
    return 0.0f;
}

float VELK_Light::FlareBrightness(float brightness, float angle, float distance) {
    // A camera inside the lamp sees no flare, and the falloff by distance has nothing to divide.
    if (distance < 1e-5f) return 0.0f;
    const float f =
        engine::Approximately(angle, 0.0f)
            ? brightness
            : brightness * (8.0f / distance) * ((300.0f - 3.0f * angle) / 300.0f) / 3.0f;
    return std::max(f, 0.0f);
}

void VELK_Light::OnImpact(float impulse) {
    if (!enabled() || broken) return;
    strength = std::max(strength - impulse * 20.0f, 0.0f);
    if (strength <= static_cast<float>(breakPoint)) broken = true;
}

void VELK_Light::OnRepair() {
    if (!enabled()) return;
    broken = false;
    strength = orgStrength;
}

engine::Color VELK_Light::GetLightColor() {
    engine::Light* source = LightSource();
    return source ? source->color : engine::Color::White();
}

void VELK_Light::SetLightColor(const engine::Color& color) {
    if (engine::Light* source = LightSource()) source->color = color;
}

void VELK_Light::Reload() {
    if (engine::Light* source = LightSource()) source->intensity = 0.0f;
    finalFlareBrightness = 0.0f;
}

void VELK_Light::CheckMainCamera() {
    mainCam = engine::Camera::Main();
}

void VELK_Light::DeclareMethods(engine::MethodTable& table) {
    table.Add("CheckMainCamera", &VELK_Light::CheckMainCamera);
}

void VELK_Light::OnStart() {
    if (useLensFlares) lensFlare_SRP = GetComponent<engine::PipelineLensFlare>();
    orgStrength = strength;

    if (!overrideRenderMode) {
        const std::shared_ptr<VELK_Settings>& settings = VELKSettings();
        auto vertex = [&](bool VELK_Settings::*flag) { return settings && (*settings).*flag; };
        std::optional<bool> useVertex;
        switch (lightType) {
            case LightType::Headlight_LowBeam:
                useVertex = vertex(&VELK_Settings::useHeadLightsAsVertexLights);
                break;
            case LightType::Brakelight:
            case LightType::Taillight:
                useVertex = vertex(&VELK_Settings::useBrakeLightsAsVertexLights);
                break;
            case LightType::Reverselight:
                useVertex = vertex(&VELK_Settings::useReverseLightsAsVertexLights);
                break;
            case LightType::IndicatorLeftLight:
            case LightType::IndicatorRightLight:
                useVertex = vertex(&VELK_Settings::useIndicatorLightsAsVertexLights);
                break;
            case LightType::Headlight_HighBeam:
                break;
        }
        if (useVertex)
            lightRendererMode = *useVertex ? engine::LightRenderMode::ForceVertex
                                           : engine::LightRenderMode::ForcePixel;
    }

    InvokeRepeating("CheckMainCamera", 0.0f, 1.0f);
}

void VELK_Light::OnFrame() {
    VELK_CarController* car = CarController();
    VELK_Lights* lights = car ? car->Lights() : nullptr;
    if (!lights) return;
    engine::Light* source = LightSource();
    if (!source) return;

    Lighting(broken ? 0.0f : TargetIntensity(*lights));

    if (engine::MeshRenderer* renderer = emissiveRenderer.Get()) {
        Emission(*renderer, emissiveMaterialIndex, emissiveMaterial, emissiveColor,
                 shaderKeywordEmissionEnable, shaderKeywordEmissionColor, badIndexLogged_);
    }
    for (VELK_EmissiveRenderer& extra : additionalEmissiveRenderers) {
        engine::MeshRenderer* renderer = extra.emissiveRenderer.Get();
        if (!renderer || extra.emissiveMaterialIndex < 0) continue;
        Emission(*renderer, extra.emissiveMaterialIndex, extra.emissiveMaterial,
                 extra.emissiveColor, extra.shaderKeywordEmissionEnable,
                 extra.shaderKeywordEmissionColor, extra.badIndexLogged);
    }

    source->renderMode = lightRendererMode;
    LensFlare();
}

void VELK_Light::Lighting(float target) {
    engine::Light* source = LightSource();
    if (!source) return;
    source->intensity =
        engine::Lerp(source->intensity, target,
                     engine::Clamp01(engine::Time::DeltaTime() * smoothness * 100.0f));
}

void VELK_Light::Emission(engine::MeshRenderer& renderer, int materialIndex,
                          std::shared_ptr<engine::Material>& material, const engine::Color& color,
                          const std::string& keyword, const std::string& colorProperty,
                          bool& logged) {
    if (!material) {
        const int slots = static_cast<int>(renderer.sharedMaterials().size());
        if (materialIndex < 0 || materialIndex >= slots) {
            if (!logged) {
                engine::LogError(*this, "Emissive material index " + std::to_string(materialIndex) +
                                            " is out of the " + std::to_string(slots) +
                                            " materials of " + renderer.ToString() + " on light " +
                                            name() + "; this light has no emission.");
                logged = true;
            }
            return;
        }
        material = renderer.materials()[static_cast<std::size_t>(materialIndex)];
    }
    if (!material) return;
    if (!keyword.empty()) material->EnableKeyword(keyword);
    if (!colorProperty.empty()) {
        const engine::Light* source = LightSource();
        material->SetColor(colorProperty, Scaled(color, source ? source->intensity : 0.0f));
    }
}

void VELK_Light::LensFlare() {
    engine::PipelineLensFlare* flare = lensFlare_SRP.Get();
    engine::Camera* camera = mainCam.Get();
    if (!flare || !useLensFlares || !camera) return;
    const engine::Vector3 toCamera = camera->transform().Position() - transform().Position();
    const float angle = engine::Angle(transform().Forward(), toCamera);
    const float distance = glm::length(toCamera);
    finalFlareBrightness = FlareBrightness(flareBrightness, angle, distance);
    flare->attenuationByLightShape = false;
    const engine::Light* source = LightSource();
    flare->intensity = finalFlareBrightness * (source ? source->intensity : 0.0f);
}

void VELK_Light::RegisterPart(VELK_CarController& carController) {
    // A lamp on a vehicle without a lights part stays unlisted and enabled.
    if (VELK_Lights* lights = carController.Lights()) lights->RegisterLight(this);
}

void VELK_Light::ResetPart() {
    Reload();
}

void VELK_Light::RemapReferences(const engine::ReferenceMap& map) {
    VELK_Component::RemapReferences(map);
    map.Remap(emissiveRenderer);
    for (VELK_EmissiveRenderer& extra : additionalEmissiveRenderers)
        map.Remap(extra.emissiveRenderer);
    map.Remap(lensFlare_SRP);
    map.Remap(lightSource_);
    // Copies make their own material instances.
    emissiveMaterial.reset();
    for (VELK_EmissiveRenderer& extra : additionalEmissiveRenderers) extra.emissiveMaterial.reset();
}
