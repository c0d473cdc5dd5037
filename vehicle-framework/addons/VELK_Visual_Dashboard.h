#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/render/Light.h"
#include "engine/ui/Text.h"
#include "vehicle-framework/core/VELK_Component.h"

// Moves the cockpit: the steering wheel follows the front wheels' steer angle, the RPM and speed
// needles (and their labels) show the controller's values, and the cabin lights follow the
// low-beam headlights.
class VELK_Visual_Dashboard : public VELK_Component {
public:
    enum class SteeringWheelRotateAround { XAxis = 0, YAxis = 1, ZAxis = 2 };
    enum class RotateAround { X = 0, Y = 1, Z = 2 };

    class RPMDial {
    public:
        engine::Ref<engine::SceneObject> dial;
        float multiplier = 0.05f;
        RotateAround rotateAround = RotateAround::Z;
        engine::Quaternion dialOrgRotation{1.0f, 0.0f, 0.0f, 0.0f};
        engine::Ref<engine::Text> text;

        // Takes the needle's rest rotation.
        void Init();
        // The needle turned by -(multiplier × value) degrees from rest; the label shows the value.
        void Update(float value);
    };

    class InteriorLight {
    public:
        engine::Ref<engine::Light> lightSource;
        float intensity = 1.0f;
        engine::LightRenderMode renderMode = engine::LightRenderMode::Auto;

        void Init();
        void Update(bool state);
    };

    engine::Ref<engine::Transform> steeringWheel;
    // The wheel's rest rotation; while unset (all four components 0) the first steering frame
    // takes the wheel's own.
    engine::Quaternion orgSteeringWheelRot{0.0f, 0.0f, 0.0f, 0.0f};
    SteeringWheelRotateAround steeringWheelRotateAround = SteeringWheelRotateAround::ZAxis;
    float steeringAngleMultiplier = 3.0f;
    float steeringAngleSmoother = 5.0f;
    RPMDial rPMDial;
    RPMDial speedDial;
    std::vector<InteriorLight> interiorLights;

    void SteeringWheel();
    void Dials();
    void Lights();
    void Reload() {}

    void RegisterPart(VELK_CarController& carController) override;
    void ResetPart() override;
    void OnStart() override;
    void OnFrame() override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    // The rest rotation is taken once: an identity rest rotation would otherwise read as unset
    // and be taken again from a turned wheel.
    bool restTaken_ = false;
};
