#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "vehicle-framework/core/VELK_Component.h"

class VELK_AeroDynamics;
class VELK_Audio;
class VELK_Damage;
class VELK_Lights;
class VELK_Particles;
class VELK_Stability;
class VELK_WheelBlur;
class VELK_WheelCollider;

// Saves work on vehicles far from the camera: a level from 0 (near) to 3 (far) by distance to
// the scene's main camera, and on each change the costly parts switched on or off.
class VELK_Lod : public VELK_Component {
public:
    // After the vehicle's other parts.
    static constexpr int ExecutionOrder = 10;

    std::vector<engine::Ref<VELK_WheelCollider>> wheelColliders;
    engine::Ref<VELK_Lights> lights;
    engine::Ref<VELK_Audio> audios;
    engine::Ref<VELK_AeroDynamics> aeroDynamics;
    engine::Ref<VELK_Stability> stability;
    engine::Ref<VELK_Damage> damage;
    engine::Ref<VELK_Particles> particles;
    engine::Ref<VELK_WheelBlur> wheelBlur;
    bool forceToFirstLevel = false;
    bool forceToLatestLevel = false;
    int currentLODLevel = 0;
    int currentLODLevel_Old = 0;
    float lodFactor = 0.8f;

    // 0.5 to 1.5, scaling the distance thresholds.
    float LODFactor() const;
    // The level for the current camera distance; 0 while the scene manager knows no main camera.
    int GetLODLevel();
    // Switches the parts for currentLODLevel.
    void LODLevelChanged();
    void Reload();

    void RegisterPart(VELK_CarController& carController) override;
    void ResetPart() override;
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void RemapReferences(const engine::ReferenceMap& map) override;
};
