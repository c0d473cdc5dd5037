#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PipelineLensFlare.h"
#include "vehicle-framework/core/VELK_Component.h"

class VELK_Lights;

// One lamp of a vehicle, on an object with an engine light. It works out its brightness from the
// vehicle's switches and its own type, fades its light towards it, makes its materials glow with
// it, drives its lens flare by the main camera's angle and distance, and breaks on hard impacts
// until repaired.
class VELK_Light : public VELK_Component {
public:
    enum class LightType {
        Headlight_LowBeam,
        Headlight_HighBeam,
        Brakelight,
        Taillight,
        Reverselight,
        IndicatorLeftLight,
        IndicatorRightLight,
    };

    // A further material that glows with the light.
    struct VELK_EmissiveRenderer {
        engine::Ref<engine::MeshRenderer> emissiveRenderer;
        int emissiveMaterialIndex = 0;
        // The renderer's own copy, taken on first use.
        std::shared_ptr<engine::Material> emissiveMaterial;
        engine::Color emissiveColor = engine::Color::White();
        std::string shaderKeywordEmissionEnable = "_EMISSION";
        std::string shaderKeywordEmissionColor = "_EmissionColor";
        // A bad material index is reported once.
        bool badIndexLogged = false;
    };

    LightType lightType = LightType::Headlight_LowBeam;
    engine::LightRenderMode lightRendererMode = engine::LightRenderMode::Auto;
    bool overrideRenderMode = false;
    float intensity = 1.0f;
    float smoothness = 0.5f;
    engine::Ref<engine::MeshRenderer> emissiveRenderer;
    int emissiveMaterialIndex = 0;
    std::shared_ptr<engine::Material> emissiveMaterial;
    engine::Color emissiveColor = engine::Color::White();
    std::string shaderKeywordEmissionEnable = "_EMISSION";
    std::string shaderKeywordEmissionColor = "_EmissionColor";
    std::vector<VELK_EmissiveRenderer> additionalEmissiveRenderers;
    bool useLensFlares = true;
    engine::Ref<engine::PipelineLensFlare> lensFlare_SRP;
    float flareBrightness = 1.5f;
    float finalFlareBrightness = 0.0f;
    // Marks a breakable lamp; impacts break any lamp.
    bool isBreakable = true;
    float strength = 100.0f;
    int breakPoint = 35;
    float orgStrength = 100.0f;
    bool broken = false;
    engine::Ref<engine::Camera> mainCam;

    // The engine light on this object, looked up while missing.
    engine::Light* LightSource();

    // The brightness this lamp aims for from the vehicle's switches, before a break darkens it.
    float TargetIntensity(const VELK_Lights& lights) const;
    // The flare's brightness for a camera at this angle (degrees off the lamp's axis) and
    // distance: never below 0, and none with the camera at the lamp.
    static float FlareBrightness(float flareBrightness, float angle, float distance);

    // A scaled contact impulse from the damage part: weakens the lamp and breaks it at its break
    // point.
    void OnImpact(float impulse);
    void OnRepair();
    engine::Color GetLightColor();
    void SetLightColor(const engine::Color& color);

    void Reload();
    // Refreshes mainCam; repeated every second.
    void CheckMainCamera();

    static void DeclareMethods(engine::MethodTable& table);
    void RegisterPart(VELK_CarController& carController) override;
    void ResetPart() override;
    void OnStart() override;
    void OnFrame() override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    void Lighting(float target);
    // Enables the emission keyword and sets the emission colour by the light's current
    // intensity; a material index outside the renderer's slots is logged once and left dark.
    void Emission(engine::MeshRenderer& renderer, int materialIndex,
                  std::shared_ptr<engine::Material>& material, const engine::Color& color,
                  const std::string& keyword, const std::string& colorProperty, bool& logged);
    void LensFlare();

    engine::Ref<engine::Light> lightSource_;
    bool badIndexLogged_ = false;
};
