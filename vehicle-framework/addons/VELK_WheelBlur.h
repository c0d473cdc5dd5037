#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "vehicle-framework/core/VELK_Component.h"

class VELK_WheelCollider;

// A flat disc on the outer face of every wheel, spun with the wheel and faded in with its speed
// through the disc material's "_BlurIntensity". The disc comes from the settings' wheelBlur
// template.
class VELK_WheelBlur : public VELK_Component {
public:
    struct Wheel {
        engine::Ref<engine::MeshRenderer> blurredWheel;
        engine::Ref<VELK_WheelCollider> wheelCollider;
        // Accumulated spin, degrees.
        float wheelRPM = 0.0f;
    };

    std::vector<Wheel> wheelBlurRenderers;
    // Given to every disc when set.
    std::shared_ptr<engine::Material> targetMaterial;
    // Sideways shift of the disc from the wheel centre.
    engine::Vector3 offset{0.1f, 0.0f, 0.0f};
    float scale = 0.06f;
    // Disc spin per degree of accumulated wheel angle.
    float rotationSpeed = 0.25f;
    std::vector<float> blurIntensity;
    float smoothness = 20.0f;

    // Replaces every disc with one per wheel of the vehicle.
    void CreateRenderers();
    // Every child of this object goes (at the end of the frame).
    void DestroyRenderers();
    // Each disc back on its wheel, unspun and unblurred; the smoothed intensities stay.
    void Reload();

    void RegisterPart(VELK_CarController& carController) override;
    void ResetPart() override;
    void OnStart() override;
    void OnFrame() override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    // The disc's holder and the wheel model it sits on, or false when either is missing.
    bool Usable(const Wheel& entry) const;
    void PlaceDisc(Wheel& entry);
};
